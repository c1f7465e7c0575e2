// The main window, TForm1: the table movie on the left, the command panel with the practice
// quiz on the right. Its design is MainUnit.ui; this class adds what a design cannot hold:
// the handlers of its events, the panel's docking at the right edge, and the quiz's view of
// its controls. Also the unit's set-up and take-down, which register the player code the
// executable carries before any window exists.
#pragma once

#include <QIODevice>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "quiz/PracticeQuiz.h"
#include "quiz/QuizView.h"
#include "quiz/UtcClock.h"

namespace Ui {
class TForm1;
}

namespace quindra::ui {

inline constexpr const char* kApplicationTitle = "Quindra 1.0";
inline constexpr const char* kCursorFileName = "Hwarrow.cur";

// What the window reaches outside itself; tests put stand-ins in.
struct FormServices {
  using ResourceOpener = std::function<std::unique_ptr<QIODevice>(const QString& type, const QString& name)>;

  quiz::UtcClock clock = quiz::SystemUtcTimeOfDay;
  ResourceOpener openResource;           // the executable's own resources by default
  std::function<QString()> executable;   // the running executable's real path by default
  std::function<void(const QString&)> showError;  // an error box captioned with the title by default
};

class TForm1 : public QWidget, public quiz::QuizView {
  Q_OBJECT

public:
  // Builds the window from its design and runs FormCreate. publishAs, where given, is set to
  // the window before anything else happens, so that FormCreate reaches it there.
  explicit TForm1(TForm1** publishAs = nullptr, FormServices services = {});
  ~TForm1() override;

  // The window's handlers, one per event of the design.
  void FormCreate();
  void FormActivate();
  void FormResize();
  void VerificaClick();
  void LivelloChange();
  void AzzeraClick();
  void EsciClick();

  // QuizView over the panel's controls.
  std::string LevelText() override;
  long double Factor1() override;
  long double Factor2() override;
  void SetFactor1(long double value) override;
  void SetFactor2(long double value) override;
  long double Answer() override;
  void SetVerdict(const std::string& text) override;
  void SetCorrectText(const std::string& text) override;
  void SetWrongText(const std::string& text) override;
  void FocusAnswer() override;

  const Ui::TForm1& controls() const { return *m_ui; }
  const quiz::PracticeQuiz& quiz() const { return m_quiz; }
  // Screen cursor 1 as FormCreate installed it: the cursor file's, or none.
  const std::map<int, QCursor>& screenCursors() const { return m_screenCursors; }

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  enum class PanelAlign { None, Right };
  void alignPanel(PanelAlign align);
  void prepareLevelBox();
  void connectHandlers();
  QCursor screenCursor(int index) const;

  FormServices m_services;
  std::unique_ptr<Ui::TForm1> m_ui;
  quiz::PracticeQuiz m_quiz;
  std::map<int, QCursor> m_screenCursors;
  std::unique_ptr<QIODevice> m_movieStream;  // the player may read it for the whole run
};

// The one main window, set before its construction runs FormCreate.
extern TForm1* Form1;

// The executable's folder, with the trailing separator; set by FormCreate.
extern QString ProgramFolder;

// MainUnit's set-up: the player code of resource "BIN" "FlashOCXCode", checked against the
// digest recorded beside it at build time, registered for every player made from now on.
// Throws std::runtime_error, saying what is wrong, when the resource is missing, damaged or
// refused by the loader.
void InitializeMainUnit(const FormServices::ResourceOpener& openResource = {});
// MainUnit's take-down: clears ProgramFolder.
void FinalizeMainUnit();

}  // namespace quindra::ui
