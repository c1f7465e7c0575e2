#include "ui/MainUnit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QResizeEvent>
#include <stdexcept>

#include "player/host/CodeDigest.h"
#include "player/host/DeviceBytes.h"
#include "player/host/PlayerCode.h"
#include "resources/ResourceLookup.h"
#include "ui/CursorFile.h"
#include "ui/DesignFonts.h"
#include "ui_MainUnit.h"

namespace quindra::ui {

TForm1* Form1 = nullptr;
QString ProgramFolder;

namespace {

constexpr int kPanelWidth = 272;
// The window's bounds when it leaves the maximised state: left 103, top 45, 643 x 516 with
// its frame, that is a client area of 635 x 482 under a usual frame.
constexpr QPoint kRestoredPosition(103, 45);
constexpr QSize kRestoredClientSize(635, 482);
constexpr int kDefaultScreenCursor = 0;  // the standard arrow
constexpr int kScreenCursorOfDesign = 1;
constexpr int kFirstFrameShown = 3;

FormServices::ResourceOpener orDefault(FormServices::ResourceOpener opener) {
  if (opener) return opener;
  return [](const QString& type, const QString& name) { return resources::openResource(type, name); };
}

// A combo box's edit field sets a text cursor of its own; the box's cursor is the field's.
void giveCursor(QWidget& control, const QCursor& cursor) {
  control.setCursor(cursor);
  if (auto* box = qobject_cast<QComboBox*>(&control); box && box->lineEdit()) box->lineEdit()->setCursor(cursor);
}

FormServices withDefaults(FormServices services) {
  services.openResource = orDefault(std::move(services.openResource));
  if (!services.executable) {
    services.executable = [] { return QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath(); };
  }
  if (!services.showError) {
    services.showError = [](const QString& message) {
      QMessageBox::critical(nullptr, QString::fromUtf8(kApplicationTitle), message);
    };
  }
  return services;
}

std::unique_ptr<QIODevice> openRequired(const FormServices::ResourceOpener& open, const char* type, const char* name) {
  auto stream = open(QString::fromLatin1(type), QString::fromLatin1(name));
  if (!stream) throw std::runtime_error(std::string("The resource ") + type + " " + name + " is missing.");
  return stream;
}

QString fromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TForm1::TForm1(TForm1** publishAs, FormServices services)
    : m_services(withDefaults(std::move(services))),
      m_ui(std::make_unique<Ui::TForm1>()),
      m_quiz(*this, quiz::QuizRandom(m_services.clock)) {
  if (publishAs) *publishAs = this;
  installFontSubstitutes();
  m_ui->setupUi(this);
  applyDesignFonts(*this);
  prepareLevelBox();
  move(kRestoredPosition);
  resize(kRestoredClientSize);
  connectHandlers();
  FormCreate();
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

// The level box's text is the level, letter by letter: no completion, nothing added to the
// list. An editable combo box publishes its text as its accessible name, so its edit field
// carries the name, and a hidden label beside it names the box for assistive tools.
void TForm1::prepareLevelBox() {
  QComboBox* box = m_ui->Livello;
  box->setCompleter(nullptr);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->lineEdit()->setAccessibleName(box->accessibleName());
  auto* label = new QLabel(box->accessibleName(), box->parentWidget());
  label->setObjectName(QStringLiteral("LivelloEtichetta"));
  label->setBuddy(box);
  label->hide();
}

void TForm1::connectHandlers() {
  connect(m_ui->Esci, &QAbstractButton::clicked, this, &TForm1::EsciClick);
  connect(m_ui->Verifica, &QAbstractButton::clicked, this, &TForm1::VerificaClick);
  connect(m_ui->Azzera, &QAbstractButton::clicked, this, &TForm1::AzzeraClick);
  connect(m_ui->Livello, &QComboBox::editTextChanged, this, &TForm1::LivelloChange);
}

void TForm1::FormCreate() {
  try {
    alignPanel(PanelAlign::None);
    alignPanel(PanelAlign::Right);

    ProgramFolder = QFileInfo(m_services.executable()).absolutePath() + QDir::separator();

    m_screenCursors.erase(kScreenCursorOfDesign);
    if (auto cursor = loadCursorFile(ProgramFolder + QString::fromLatin1(kCursorFileName))) {
      m_screenCursors.emplace(kScreenCursorOfDesign, *cursor);
    }

    const QCursor cursor = screenCursor(kScreenCursorOfDesign);
    setCursor(cursor);
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_ui->Comandi, m_ui->Esci, m_ui->FlashControl1, m_ui->Calcolatrice, m_ui->Per, m_ui->Uguale,
             m_ui->EvidenziaRisultato, m_ui->Esatte, m_ui->Sbagliate, m_ui->Livello, m_ui->Numero1, m_ui->Numero2,
             m_ui->Risultato, m_ui->Verifica}) {
      giveCursor(*control, cursor);
    }
    // A Qt widget shows its parent's cursor unless it has one of its own: these two keep
    // the standard one.
    for (QWidget* control : std::initializer_list<QWidget*>{m_ui->Azzera, m_ui->SceltaLingua}) {
      giveCursor(*control, screenCursor(kDefaultScreenCursor));
    }

    m_movieStream = openRequired(m_services.openResource, "FLASH", "quindra");

    m_ui->FlashControl1->LoadMovieFromStream(*m_movieStream);
    m_ui->FlashControl1->Play();
    m_ui->FlashControl1->GotoFrame(kFirstFrameShown);

    m_quiz.Start();
  } catch (const std::exception& error) {
    m_services.showError(QString::fromUtf8(error.what()));
  }
}

QCursor TForm1::screenCursor(int index) const {
  const auto found = m_screenCursors.find(index);
  return found != m_screenCursors.end() ? found->second : QCursor(Qt::ArrowCursor);
}

void TForm1::FormActivate() { m_quiz.Activate(); }

void TForm1::FormResize() {
  alignPanel(PanelAlign::None);
  alignPanel(PanelAlign::Right);
}

void TForm1::VerificaClick() { m_quiz.Check(); }
void TForm1::LivelloChange() { m_quiz.ChangeLevel(); }
void TForm1::AzzeraClick() { m_quiz.ResetCounts(); }
void TForm1::EsciClick() { close(); }

// Each change of alignment lays the two children out again. Without alignment the panel
// keeps its bounds and the movie fills the client area under it; aligned right, the panel
// stands at the right edge over the full height and the movie takes what is left. A client
// area narrower than the panel keeps the panel whole from the left edge and gives the movie
// no width.
void TForm1::alignPanel(PanelAlign align) {
  const QSize client = size();
  QWidget* panel = m_ui->Comandi;
  QWidget* movie = m_ui->FlashControl1;
  if (align == PanelAlign::None) {
    movie->setGeometry(0, 0, client.width(), client.height());
    return;
  }
  const int panelLeft = std::max(0, client.width() - kPanelWidth);
  panel->setGeometry(panelLeft, 0, kPanelWidth, client.height());
  movie->setGeometry(0, 0, panelLeft, client.height());
}

// Laying the children out by their alignments again would give what FormResize gives.
void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FormResize();
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return handled;
}

std::string TForm1::LevelText() { return m_ui->Livello->currentText().toStdString(); }
long double TForm1::Factor1() { return m_ui->Numero1->value(); }
long double TForm1::Factor2() { return m_ui->Numero2->value(); }
void TForm1::SetFactor1(long double value) { m_ui->Numero1->setValue(value); }
void TForm1::SetFactor2(long double value) { m_ui->Numero2->setValue(value); }
long double TForm1::Answer() { return m_ui->Risultato->value(); }
void TForm1::SetVerdict(const std::string& text) { m_ui->EvidenziaRisultato->setText(fromStd(text)); }
void TForm1::SetCorrectText(const std::string& text) { m_ui->Esatte->setCaption(fromStd(text)); }
void TForm1::SetWrongText(const std::string& text) { m_ui->Sbagliate->setCaption(fromStd(text)); }
void TForm1::FocusAnswer() { m_ui->Risultato->setFocus(Qt::OtherFocusReason); }

void InitializeMainUnit(const FormServices::ResourceOpener& openResource) {
  const auto open = orDefault(openResource);
  const auto code = openRequired(open, "BIN", "FlashOCXCode");
  const auto digest = openRequired(open, "BIN", "FlashOCXCode.sha256");
  // Read once: the bytes checked are the bytes loaded.
  const host::DeviceBytes bytes(*code);
  const auto checked = bytes.bytes();
  const QByteArray expected = digest->readAll().trimmed();
  if (host::sha256Hex(checked) != expected) {
    throw std::runtime_error("The player code in resource BIN FlashOCXCode is damaged: its digest does not match.");
  }
  QString error;
  if (!host::RegisterPlayerCode(checked, &error)) {
    throw std::runtime_error("The player code in resource BIN FlashOCXCode cannot be loaded: " + error.toStdString());
  }
}

void FinalizeMainUnit() { ProgramFolder.clear(); }

}  // namespace quindra::ui
