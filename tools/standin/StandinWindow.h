#pragma once
// Lr's stand-in on the desktop: the two links and their state, the parameters as they change, the latest
// commands and the keys that reached Lr, and buttons for what Lr tells the program by itself.

#include <QString>
#include <QWidget>

#include <map>

class QApplication;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace pellimor::standin {

class StandinCore;
enum class Channel;

class StandinWindow : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kListLength = 20;

    explicit StandinWindow(StandinCore& core, QWidget* parent = nullptr);

  signals:
    // "key-down", "key-up" or "key-repeat", and the key's name.
    void KeyReceived(const QString& event, const QString& name);
    // A mouse button went down in the window: "Left", "Middle", "Right" or "Other".
    void ButtonPressed(const QString& button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildHeader();
    QWidget* BuildLrBox();
    QWidget* BuildTellBox();
    QWidget* BuildSaidBox();
    QWidget* BuildParameterBox();
    QWidget* BuildCommandBox();
    QWidget* BuildKeyBox();

    void ShowLink(Channel channel);
    void ShowState();
    void ShowParameter(const QString& name, bool changed);
    void ShowEditing(const QString& param);
    void AddCommand(const QString& line, const QString& kind);
    void AddKey(const QString& event, const QString& name);
    int RowOf(const QString& name);

    StandinCore& core_;
    quint64 lastPressTime_ = 0;  // a press passed on to the widgets under it is still one press
    std::map<Channel, QLabel*> linkStates_;
    QLabel* moduleLabel_;
    QPushButton* moduleButton_;
    QLabel* toolLabel_;
    QLabel* editingLabel_;
    QLabel* keysLabel_;
    QLabel* readyLabel_;
    QLabel* settingsLabel_;
    QLabel* lastActionLabel_;
    QTableWidget* parameterTable_;
    QListWidget* commandList_;
    QListWidget* keyList_;
    std::map<QString, int> rows_;
    QString changedLast_;
};

// Fusion with dark greys and a quiet blue, as photo editors look.
void ApplyDarkTheme(QApplication& app);

}  // namespace pellimor::standin
