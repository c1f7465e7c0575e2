/*
 * Drives the whole main window much as a user does, with mouse clicks and key presses, and checks
 * what the controls then show. makeWindow builds the form, using the resource opener or program
 * path a test puts in their place, and keeps the errors reported during creation; controls are
 * found by object name. Tests of focus and keys call showActive first, since Qt gives focus within
 * an active window. Later tests cover the set-up of the player code, which throws instead of
 * collecting errors, and the names and descriptions offered to assistive tools.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>
#include <algorithm>

#include "player/host/PlayerCode.h"
#include "resources/ResourceLookup.h"
#include "ui/tests/WindowTestSupport.h"

namespace quindra::ui {
namespace {

using testing::makeWindow;
using testing::TestWindow;

// One control of the design: its place within the panel, not the window, and its font's height in
// pixels and weight. The order of the table counts too, as the stacking test expects the children
// in the same order.
struct DesignBounds {
  const char* name;
  QRect bounds;
  int pixelHeight;
  bool bold;
};

// The panel's controls as designed, against the panel's client area of 272 x 481.
const DesignBounds kPanelDesign[] = {
    {"Esatte", {8, 304, 257, 81}, 19, true},
    {"Sbagliate", {7, 392, 257, 81}, 19, true},
    {"Per", {70, 180, 16, 31}, 27, true},
    {"Uguale", {159, 180, 16, 31}, 27, true},
    {"EvidenziaRisultato", {8, 271, 16, 31}, 27, true},
    {"SceltaLingua", {443, 146, 145, 29}, 19, false},
    {"Esci", {120, 8, 145, 33}, 19, true},
    {"Calcolatrice", {8, 8, 105, 33}, 27, true},
    {"Numero1", {8, 176, 49, 39}, 27, true},
    {"Numero2", {96, 176, 49, 39}, 27, true},
    {"Risultato", {184, 176, 81, 39}, 27, true},
    {"Verifica", {7, 224, 258, 41}, 19, true},
    {"Livello", {120, 56, 145, 30}, 19, true},
    {"Azzera", {192, 272, 73, 25}, 16, true},
};

const char* const kSelfSizingLabels[] = {"Per", "Uguale", "EvidenziaRisultato"};

bool sizesItself(const char* name) {
  return std::any_of(std::begin(kSelfSizingLabels), std::end(kSelfSizingLabels),
                     [&](const char* label) { return qstrcmp(label, name) == 0; });
}

// Searches at any depth below the form. A missing name is recorded as a failure and still returns
// null, because ASSERT_NE cannot be used in a function that returns a value; a caller that goes on
// with the result relies on the name being there.
QWidget* control(TForm1& form, const char* name) {
  auto* widget = form.findChild<QWidget*>(QString::fromLatin1(name));
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Shown and active, so that focus and keys behave as on a screen.
void showActive(TForm1& form) {
  form.show();
  form.activateWindow();
  // Activation and focus arrive as events. Without this turn of the event loop
  // QApplication::focusWidget() could still be null when a test sends its first key.
  QApplication::processEvents();
}

TEST(MainWindowDesign, EveryControlOfThePanelStandsAtItsDesignedBoundsWithItsFont) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  showActive(form);
  // The window comes up 482 high and the panel with it, which scales the contents: the top of
  // Esatte, 304, becomes 304 * 482 / 481 = 304.63, rounded to 305. At 481 the kept fractions give
  // the design's numbers back.
  form.resize(635, 481);  // the panel at its design height again
  ASSERT_EQ(control(form, "Comandi")->size(), QSize(272, 481));
  for (const DesignBounds& design : kPanelDesign) {
    SCOPED_TRACE(design.name);
    QWidget* widget = control(form, design.name);
    ASSERT_NE(widget, nullptr);
    if (sizesItself(design.name)) {
      EXPECT_EQ(widget->pos(), design.bounds.topLeft());
    } else {
      // Exact equality holds for edit and combo boxes too: the panel raises a box to suit its font
      // no further than the height it was met with, which at this size is the scaled height
      // already.
      EXPECT_EQ(widget->geometry(), design.bounds);
    }
    EXPECT_EQ(widget->font().pixelSize(), design.pixelHeight);
    EXPECT_EQ(widget->font().bold(), design.bold);
    // family() repeats the name asked for, whether or not such a font is installed. QFontInfo
    // tells which font was found, so the fixed pitch is checked there.
    EXPECT_EQ(widget->font().family(), "Courier New");
    EXPECT_TRUE(QFontInfo(widget->font()).fixedPitch()) << "a monospaced stand-in: " << QFontInfo(widget->font()).family().toStdString();
  }
}

TEST(MainWindowDesign, CaptionRestoredBoundsAndTheWindowFont) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  EXPECT_EQ(form.windowTitle(), "Quindra 1.0   www.quindra.example");
  EXPECT_EQ(form.pos(), QPoint(103, 45));
  EXPECT_EQ(form.size(), QSize(635, 482));
  EXPECT_FALSE(form.windowIcon().isNull());
  EXPECT_EQ(form.font().family(), "MS Sans Serif");
  EXPECT_EQ(form.font().pixelSize(), 11);
}

TEST(MainWindowDesign, ColoursOfThePanelAndItsControls) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  const QColor peach(240, 202, 166);
  const QColor moneyGreen(192, 220, 192);
  EXPECT_EQ(control(form, "Comandi")->palette().color(QPalette::Window), peach);
  EXPECT_EQ(control(form, "Calcolatrice")->palette().color(QPalette::Base), peach);
  for (const char* pane : {"Esatte", "Sbagliate"}) {
    EXPECT_EQ(control(form, pane)->property("fillColor").value<QColor>(), moneyGreen) << pane;
    EXPECT_EQ(control(form, pane)->property("glyphOffset").toInt(), 4) << pane;
  }
  for (const char* factor : {"Numero1", "Numero2"}) {
    EXPECT_EQ(control(form, factor)->palette().color(QPalette::Text), QColor(0, 128, 0)) << factor;
  }
  EXPECT_EQ(control(form, "Risultato")->palette().color(QPalette::Text), QColor(255, 0, 0));
  // Buttons and labels take the panel's colour as their face.
  for (const char* inherits : {"Esci", "Verifica", "Azzera", "Per", "Uguale", "EvidenziaRisultato"}) {
    EXPECT_EQ(control(form, inherits)->palette().color(QPalette::Window), peach) << inherits;
  }
}

TEST(MainWindowDesign, ChildrenStackInCreationOrder) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  // Qt keeps children in the order created and draws later ones over earlier ones; raise() and
  // lower() move them within that list. Pop-up windows, unnamed helpers and LivelloEtichetta are
  // left out, as the expected lists do not have them.
  const auto namesOfChildren = [](QWidget* parent) {
    QStringList names;
    for (QObject* child : parent->children()) {
      auto* widget = qobject_cast<QWidget*>(child);
      if (widget && !widget->isWindow() && !widget->objectName().isEmpty() && widget->objectName() != "LivelloEtichetta") {
        names << widget->objectName();
      }
    }
    return names;
  };
  EXPECT_EQ(namesOfChildren(&form), QStringList({"FlashControl1", "Comandi"}));
  QStringList panel;
  for (const DesignBounds& design : kPanelDesign) panel << QString::fromLatin1(design.name);
  EXPECT_EQ(namesOfChildren(control(form, "Comandi")), panel);
}

TEST(MainWindowFocus, TabWalksTheDesignedOrderAndComesBackToTheMovie) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  showActive(form);
  // Ten Tabs from the movie make nine stops inside the panel and then the movie again, which shows
  // that the chain closes and that nothing else takes a Tab between them.
  control(form, "FlashControl1")->setFocus(Qt::TabFocusReason);
  const QStringList expected = {"SceltaLingua", "Esci", "Calcolatrice", "Numero1", "Numero2", "Risultato",
                                "Verifica", "Livello", "Azzera", "FlashControl1"};
  QStringList visited;
  for (int i = 0; i < expected.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // An editable combo box's edit field holds the focus on the box's behalf.
    while (focus->objectName().isEmpty() && focus->parentWidget()) focus = focus->parentWidget();
    visited << focus->objectName();
  }
  EXPECT_EQ(visited, expected);
}

TEST(MainWindowFocus, ShiftTabFromEsciGoesIntoTheHiddenLanguageBox) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  showActive(form);
  QWidget* esci = control(form, "Esci");
  esci->setFocus(Qt::TabFocusReason);
  QTest::keyClick(esci, Qt::Key_Backtab, Qt::ShiftModifier);
  QWidget* language = control(form, "SceltaLingua");
  QWidget* focus = QApplication::focusWidget();
  EXPECT_TRUE(focus == language || language->isAncestorOf(focus));
  // It lies beyond the panel's right edge, out of sight.
  EXPECT_GE(language->x(), control(form, "Comandi")->width());
}

struct DockingCase {
  QSize client;
  QRect panel;
  QRect movie;
};

// The panel's left edge and the movie's width are both the client width less 272, and not below 0:
// 1600 gives 1328, 273 gives 1 and 120 gives 0, with the panel reaching past the window's right
// edge. One window runs through the cases, so later sizes are reached from the one before.
TEST(MainWindowDocking, ThePanelKeepsToTheRightEdgeAtEverySize) {
  const DockingCase cases[] = {
      {{1600, 1000}, {1328, 0, 272, 1000}, {0, 0, 1328, 1000}},
      {{635, 482}, {363, 0, 272, 482}, {0, 0, 363, 482}},
      {{800, 300}, {528, 0, 272, 300}, {0, 0, 528, 300}},
      {{273, 200}, {1, 0, 272, 200}, {0, 0, 1, 200}},
      // Narrower than the panel: the panel stays whole from the left edge, the movie gets no width.
      {{272, 200}, {0, 0, 272, 200}, {0, 0, 0, 200}},
      {{120, 90}, {0, 0, 272, 90}, {0, 0, 0, 90}},
  };
  auto window = makeWindow();
  TForm1& form = *window->form;
  showActive(form);
  for (const DockingCase& c : cases) {
    SCOPED_TRACE(c.client.width());
    form.resize(c.client);
    EXPECT_EQ(control(form, "Comandi")->geometry(), c.panel);
    EXPECT_EQ(control(form, "FlashControl1")->geometry(), c.movie);
  }
}

// The quiz as a pupil drives it through the window: the clock stands at 12:34:56.789, so
// "0-10" draws 5 x 2 and "0-15" draws 7 x 4.
class MainWindowQuiz : public ::testing::Test {
protected:
  void SetUp() override {
    m_window = makeWindow();
    showActive(form());
  }

  TForm1& form() { return *m_window->form; }
  // Reads what a control shows, whatever its kind. One that is neither an edit nor a combo box is
  // read through a property: caption where that exists, even when it is empty, else text.
  QString text(const char* name) {
    QWidget* widget = control(form(), name);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(widget)) return box->currentText();
    if (widget->property("caption").isValid()) return widget->property("caption").toString();
    return widget->property("text").toString();
  }
  // Sends key events, so the box reacts as it does to a user; setText would pass a validator by
  // and not emit textEdited. The old text is selected first so that the first key replaces it.
  // keyClicks with an empty string sends no key at all, which is why emptying the box takes a
  // Delete.
  void typeInto(const char* name, const QString& typed) {
    auto* edit = qobject_cast<QLineEdit*>(control(form(), name));
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (typed.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, typed);
    }
  }
  void click(const char* name) { QTest::mouseClick(control(form(), name), Qt::LeftButton); }
  QWidget* focus() { return QApplication::focusWidget(); }

  std::unique_ptr<TestWindow> m_window;
};

TEST_F(MainWindowQuiz, StartsWithTheFirstPairEmptyVerdictAndZeroCounts) {
  EXPECT_EQ(text("Livello"), "0-10");
  EXPECT_EQ(text("Numero1"), "5");
  EXPECT_EQ(text("Numero2"), "2");
  EXPECT_EQ(text("Risultato"), "0");
  EXPECT_EQ(text("EvidenziaRisultato"), "");
  EXPECT_EQ(text("Esatte"), "0");
  EXPECT_EQ(text("Sbagliate"), "0");
  EXPECT_TRUE(m_window->errors.isEmpty()) << m_window->errors.join("; ").toStdString();
  // Activation gives the answer box the focus, its text wholly selected.
  EXPECT_EQ(focus(), control(form(), "Risultato"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(control(form(), "Risultato"))->selectedText(), "0");
}

TEST_F(MainWindowQuiz, ARightAndAWrongAnswerAreJudgedAndCounted) {
  typeInto("Risultato", "10");
  click("Verifica");
  EXPECT_EQ(text("EvidenziaRisultato"), "ESATTO!");
  EXPECT_EQ(text("Esatte"), "1");
  EXPECT_EQ(text("Sbagliate"), "0");
  // The answer stays, selected, in the focused answer box for the next question.
  EXPECT_EQ(focus(), control(form(), "Risultato"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(control(form(), "Risultato"))->selectedText(), "10");

  // 11 is the product of no two whole numbers from 0 to 10, so this answer is wrong whichever pair
  // of that range is asked.
  typeInto("Risultato", "11");
  click("Verifica");
  EXPECT_EQ(text("EvidenziaRisultato"), "SBAGLIATO!");
  EXPECT_EQ(text("Esatte"), "1");
  EXPECT_EQ(text("Sbagliate"), "1");
}

TEST_F(MainWindowQuiz, ThreeHundredIsShownAndJudgedAsTwoHundredTwentyFive) {
  typeInto("Numero1", "15");
  typeInto("Numero2", "15");
  typeInto("Risultato", "300");
  click("Verifica");
  // 300 is not 15 x 15, so this verdict shows that the judging uses the number put in its place,
  // 225, and not the one typed.
  EXPECT_EQ(text("EvidenziaRisultato"), "ESATTO!");
  EXPECT_EQ(text("Risultato"), "225");
}

TEST_F(MainWindowQuiz, AnEmptiedAnswerBoxIsJudgedAsZero) {
  // With 0 as the first factor the product is 0 x 2 = 0, so an empty answer taken as 0 is right.
  typeInto("Numero1", "0");
  typeInto("Risultato", "");
  click("Verifica");
  EXPECT_EQ(text("EvidenziaRisultato"), "ESATTO!");
  EXPECT_EQ(text("Risultato"), "0");
}

TEST_F(MainWindowQuiz, ATextThatIsNoLevelDrawsNothingAndSendsTheFocusToTheAnswer) {
  // The clock is held, so a new draw for this level would give 5 again; the 9 makes such a draw
  // visible.
  typeInto("Numero1", "9");
  auto* level = qobject_cast<QComboBox*>(control(form(), "Livello"));
  level->setFocus(Qt::TabFocusReason);
  // Puts the cursor at the end and drops the selection that keyboard focus makes. With the text
  // selected, Backspace would remove the whole of it and not just the last character.
  level->lineEdit()->end(false);
  QTest::keyClick(level->lineEdit(), Qt::Key_Backspace);
  EXPECT_EQ(text("Livello"), "0-1");
  EXPECT_EQ(text("Numero1"), "9");
  EXPECT_EQ(text("Numero2"), "2");
  EXPECT_EQ(focus(), control(form(), "Risultato"));
}

TEST_F(MainWindowQuiz, PickingALevelDrawsAPairForIt) {
  auto* level = qobject_cast<QComboBox*>(control(form(), "Livello"));
  // A change made from code emits currentIndexChanged but not activated, which Qt keeps for a
  // user's choice, so the draw checked here must not depend on activated.
  level->setCurrentIndex(level->findText("0-15"));
  EXPECT_EQ(text("Numero1"), "7");
  EXPECT_EQ(text("Numero2"), "4");
  EXPECT_EQ(focus(), control(form(), "Risultato"));
}

TEST_F(MainWindowQuiz, AzzeraKeepsTheFocusAndTheVerdictAndZeroesTheCounts) {
  typeInto("Risultato", "10");
  click("Verifica");
  ASSERT_EQ(text("Esatte"), "1");
  click("Azzera");
  EXPECT_EQ(text("Esatte"), "0");
  EXPECT_EQ(text("Sbagliate"), "0");
  EXPECT_EQ(text("EvidenziaRisultato"), "ESATTO!");
  EXPECT_EQ(text("Numero1"), "5");
  EXPECT_EQ(focus(), control(form(), "Azzera"));
}

TEST(MainWindowCreation, AMissingMovieIsReportedAndTheWindowStandsWithoutTheLaterSteps) {
  FormServices services;
  services.openResource = [](const QString& type, const QString& name) -> std::unique_ptr<QIODevice> {
    if (type == "FLASH") return nullptr;
    return resources::openResource(type, name);
  };
  auto window = makeWindow(std::move(services));
  ASSERT_EQ(window->errors.size(), 1);
  EXPECT_TRUE(window->errors[0].contains("FLASH quindra")) << window->errors[0].toStdString();
  TForm1& form = *window->form;
  EXPECT_EQ(control(form, "Esatte")->property("caption").toString(), "");  // no Start
  EXPECT_EQ(control(form, "Comandi")->x(), form.width() - 272);           // docked before
}

TEST(MainWindowCreation, AMovieThePlayerRefusesIsReported) {
  FormServices services;
  services.openResource = [](const QString& type, const QString& name) -> std::unique_ptr<QIODevice> {
    if (type != "FLASH") return resources::openResource(type, name);
    auto buffer = std::make_unique<QBuffer>();
    // The stream opens and begins with FWS, the mark of an uncompressed Flash movie, so the
    // refusal must come from the player and not from a missing resource. The escape \x07 ends at
    // the n, which is no hexadecimal digit.
    buffer->setData("FWS\x07not a movie");
    buffer->open(QIODevice::ReadOnly);
    return buffer;
  };
  auto window = makeWindow(std::move(services));
  ASSERT_EQ(window->errors.size(), 1);
  EXPECT_EQ(control(*window->form, "Sbagliate")->property("caption").toString(), "");
}

TEST(MainWindowCreation, ProgramFolderIsTheExecutablesFolderWithTheSeparator) {
  FormServices services;
  // The path need not exist: its last part is cut off and the slash kept, so a file name can be
  // put straight after ProgramFolder.
  services.executable = [] { return QStringLiteral("/opt/quindra/bin/quindra"); };
  auto window = makeWindow(std::move(services));
  EXPECT_EQ(ProgramFolder, "/opt/quindra/bin/");
  // No cursor file there: cursor 1 is empty and shows as the standard arrow.
  EXPECT_TRUE(window->form->screenCursors().empty());
  EXPECT_EQ(control(*window->form, "Verifica")->cursor().shape(), Qt::ArrowCursor);
}

TEST(MainWindowCreation, TheCursorFileBesideTheProgramShowsOverTheListedControlsOnly) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile cursor(folder.filePath("Hwarrow.cur"));
  ASSERT_TRUE(cursor.open(QIODevice::WriteOnly));
  cursor.write(testing::cursorFile({7, 3}));
  cursor.close();
  FormServices services;
  services.executable = [&] { return folder.filePath("quindra"); };
  auto window = makeWindow(std::move(services));
  TForm1& form = *window->form;
  ASSERT_EQ(form.screenCursors().count(1), 1u);
  EXPECT_EQ(form.cursor().hotSpot(), QPoint(7, 3));
  for (const char* listed : {"Comandi", "Esci", "FlashControl1", "Calcolatrice", "Per", "Uguale", "EvidenziaRisultato",
                             "Esatte", "Sbagliate", "Livello", "Numero1", "Numero2", "Risultato", "Verifica"}) {
    EXPECT_EQ(control(form, listed)->cursor().shape(), Qt::BitmapCursor) << listed;
    EXPECT_EQ(control(form, listed)->cursor().hotSpot(), QPoint(7, 3)) << listed;
  }
  for (const char* keeps : {"Azzera", "SceltaLingua"}) {
    // A widget without a cursor of its own shows its parent's, and the panel around these two has
    // the bitmap one, so the arrow seen here must be their own.
    EXPECT_EQ(control(form, keeps)->cursor().shape(), Qt::ArrowCursor) << keeps;
  }
  // The level box's edit field, which sets a text cursor of its own, shows the box's.
  EXPECT_EQ(qobject_cast<QComboBox*>(control(form, "Livello"))->lineEdit()->cursor().hotSpot(), QPoint(7, 3));
  EXPECT_EQ(qobject_cast<QComboBox*>(control(form, "SceltaLingua"))->lineEdit()->cursor().shape(), Qt::ArrowCursor);
}

QByteArray carriedPlayerCode() {
  auto stream = resources::openResource("BIN", "FlashOCXCode");
  return stream ? stream->readAll() : QByteArray();
}

FormServices::ResourceOpener openerWithCode(QByteArray code) {
  return [code](const QString& type, const QString& name) -> std::unique_ptr<QIODevice> {
    if (type == "BIN" && name == "FlashOCXCode") {
      auto buffer = std::make_unique<QBuffer>();
      buffer->setData(code);
      buffer->open(QIODevice::ReadOnly);
      return buffer;
    }
    return resources::openResource(type, name);
  };
}

TEST(MainUnitSetUp, MissingPlayerCodeIsAnError) {
  const auto none = [](const QString&, const QString&) -> std::unique_ptr<QIODevice> { return nullptr; };
  EXPECT_THROW(InitializeMainUnit(none), std::runtime_error);
}

TEST(MainUnitSetUp, DamagedPlayerCodeIsRefusedBeforeTheLoaderSeesIt) {
  const QByteArray code = carriedPlayerCode();
  ASSERT_GT(code.size(), 4096);
  // Single-byte damage spread over the module: headers, dynamic section, code, the end.
  for (qsizetype at : {qsizetype(0), qsizetype(5), qsizetype(64), code.size() / 7, code.size() / 3, code.size() / 2,
                       code.size() - 200, code.size() - 1}) {
    SCOPED_TRACE(at);
    QByteArray damaged = code;
    // XOR with a value other than 0 is sure to change the byte. The write gives damaged its own
    // copy of the shared bytes, so code stays whole for the next offset.
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
    // Caught by hand because the message is checked too: a refusal for another reason would not
    // speak of damage. An exception of another type leaves the test and fails it.
    try {
      InitializeMainUnit(openerWithCode(damaged));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).contains("damaged")) << error.what();
    }
  }
  EXPECT_THROW(InitializeMainUnit(openerWithCode(code.left(code.size() / 2))), std::runtime_error);
  // What was registered before still makes players.
  EXPECT_TRUE(host::createPlayer());
}

// A stream whose bytes change once it has been read to the end and rewound, as a file
// rewritten between two readings would.
class StreamThatChanges : public QIODevice {
public:
  StreamThatChanges(QByteArray first, QByteArray later) : m_first(std::move(first)), m_later(std::move(later)) {
    // Unbuffered, so that reads reach readData below; QIODevice's own buffer could answer a read
    // after a rewind with bytes kept from the first pass.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
  }
  qint64 size() const override { return current().size(); }
  bool seek(qint64 position) override {
    // A seek before the end was reached changes nothing, so looking at the start and going back
    // still shows the first bytes.
    if (m_endReached) m_changed = true;
    return QIODevice::seek(position);
  }

protected:
  qint64 readData(char* data, qint64 maxSize) override {
    const QByteArray& bytes = current();
    // After the change the position can lie beyond the shorter bytes: with 5000 bytes and position
    // 8000 the difference is -3000, and the 0 put in its place tells the reader that nothing is
    // left.
    const qint64 count = std::max<qint64>(0, std::min(maxSize, bytes.size() - pos()));
    std::copy_n(bytes.constData() + pos(), count, data);
    // Set as the last byte is handed out, not when a later read finds nothing, so a reader that
    // asks for exactly size() bytes counts as well.
    if (pos() + count == bytes.size()) m_endReached = true;
    return count;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  const QByteArray& current() const { return m_changed ? m_later : m_first; }
  QByteArray m_first;
  QByteArray m_later;
  bool m_endReached = false;
  bool m_changed = false;
};

TEST(MainUnitSetUp, TheCodeLoadedIsTheCodeChecked) {
  const QByteArray code = carriedPlayerCode();
  ASSERT_GT(code.size(), 4096);
  const QByteArray later = code.left(code.size() / 2);
  const auto opener = [&](const QString& type, const QString& name) -> std::unique_ptr<QIODevice> {
    if (type == "BIN" && name == "FlashOCXCode") return std::make_unique<StreamThatChanges>(code, later);
    return resources::openResource(type, name);
  };
  // After a rewind the stream gives half a module, which the test before sees refused. The set-up
  // passes by checking and loading the bytes of one reading, so that it does not meet the second
  // version.
  EXPECT_NO_THROW(InitializeMainUnit(opener));
  EXPECT_TRUE(host::createPlayer());
}

struct AccessibleCase {
  const char* control;
  const char* name;
};

TEST(MainWindowAccessibility, EveryControlTellsWhatItIsInItalian) {
  const AccessibleCase cases[] = {
      {"FlashControl1", "Tavola pitagorica"}, {"Comandi", "Comandi"},
      {"Numero1", "Primo fattore"},           {"Numero2", "Secondo fattore"},
      {"Risultato", "Risultato"},             {"Verifica", "Verifica"},
      {"Azzera", "Azzera"},                   {"Esci", "Esci"},
      {"EvidenziaRisultato", "Esito"},        {"Esatte", "Risposte esatte"},
      {"Sbagliate", "Risposte sbagliate"},    {"Calcolatrice", "Calcolatrice"},
  };
  auto window = makeWindow();
  showActive(*window->form);
  for (const AccessibleCase& c : cases) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control(*window->form, c.control));
    ASSERT_NE(accessible, nullptr) << c.control;
    EXPECT_EQ(accessible->text(QAccessible::Name), c.name) << c.control;
  }
}

TEST(MainWindowAccessibility, TheLevelBoxIsLabelledLivelloWhileItsNameIsItsText) {
  auto window = makeWindow();
  auto* level = qobject_cast<QComboBox*>(control(*window->form, "Livello"));
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(level);
  ASSERT_NE(box, nullptr);
  bool labelled = false;
  for (const auto& [other, relation] : box->relations(QAccessible::Label)) {
    labelled = labelled || other->text(QAccessible::Name) == "Livello";
  }
  EXPECT_TRUE(labelled);
  // In an editable box the focus lies on the inner edit field, so that field needs the name as
  // well as the box its label.
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(level->lineEdit());
  EXPECT_EQ(field->text(QAccessible::Name), "Livello");
}

TEST(MainWindowAccessibility, VerdictAndCountsPublishTheirCurrentText) {
  auto window = makeWindow();
  TForm1& form = *window->form;
  // Set directly, without a round of the quiz. The counts 3 and 12 cannot come from a fresh
  // window, which starts at 0, so the descriptions must have followed the setters.
  form.SetVerdict("SBAGLIATO!");
  form.SetCorrectText("3");
  form.SetWrongText("12");
  const auto description = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(control(form, name))->text(QAccessible::Description);
  };
  EXPECT_EQ(description("EvidenziaRisultato"), "SBAGLIATO!");
  EXPECT_EQ(description("Esatte"), "3");
  EXPECT_EQ(description("Sbagliate"), "12");
}

}  // namespace
}  // namespace quindra::ui
