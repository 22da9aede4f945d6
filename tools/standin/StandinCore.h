#pragma once
// Lr and its plug-in, without a window: listens for the program's two connections on this machine, reads
// its command lines, keeps the parameters and answers as the plug-in does.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "CommandLines.h"
#include "ParameterBook.h"

class QTcpServer;
class QTcpSocket;

namespace pellimor::standin {

// The program sends commands on one connection and reads replies from the other.
enum class Channel { Commands, Replies };
QString ChannelName(Channel channel);

class StandinCore : public QObject {
    Q_OBJECT
  public:
    static constexpr quint16 kCommandPort = 55545;
    static constexpr quint16 kReplyPort = 55544;
    static inline const QString DevelopModule = QStringLiteral("develop");
    static inline const QString LibraryModule = QStringLiteral("library");
    static inline const QString NoTool = QStringLiteral("none");

    explicit StandinCore(QObject* parent = nullptr);
    ~StandinCore() override;

    // Listens on 127.0.0.1; port 0 takes a free one. The reason when a port cannot be had.
    std::optional<QString> Listen(quint16 commandPort, quint16 replyPort);
    quint16 Port(Channel channel) const;
    int Connections(Channel channel) const;

    ParameterBook& Parameters() { return parameters_; }
    const QString& Module() const { return module_; }
    const QString& MaskingTool() const { return maskingTool_; }
    const QString& EditedParameter() const { return edited_; }  // empty while no key is held
    // The plug-in settings that the program pushed, by name; "1" or "0".
    const std::map<QString, bool>& PluginSettings() const { return settings_; }
    std::optional<bool> KeysEnabled() const { return keysEnabled_; }
    bool AppReadySeen() const { return appReady_; }

    // What Lr does by itself, each told to the program at once.
    void SwitchModule(const QString& module);
    void SwitchMaskingTool(const QString& tool);
    void SendQuit();
    void SendExit();
    void SendReveal();
    // A plug-in that misbehaves, to try the program against: rubbish on the reply connection, a stall (no
    // command is read and no reply written until it resumes), and its death (every connection closed,
    // nothing listening any more) while Lr itself goes on.
    void SendRubbish();
    void Stall(bool stalled);
    void Die();
    // One of those as a line of text: "quit", "exit", "reveal", "module NAME", "tool NAME", "rubbish",
    // "stall", "resume", "die"; false for any other line.
    bool Control(const QString& line);

  signals:
    void ChannelConnected(pellimor::standin::Channel channel);
    void ChannelDisconnected(pellimor::standin::Channel channel);
    void CommandReceived(const QString& line, const QString& kind);
    void UnknownCommand(const QString& line);
    // A parameter was asked for (changed false) or changed, clamped to its range.
    void ParameterAnswered(const QString& name, bool changed);
    void EditingChanged(const QString& param);
    void ReplySent(const QString& line);
    void ReplyUnsent(const QString& line);  // no reply connection to write it to
    void StateChanged();                    // module, tool, settings, the program's state
    void Happened(const QString& what);     // what Lr did for a command that has no reply

  private:
    void AcceptCommands();
    void AcceptReplies();
    void ReadCommands(QTcpSocket* socket);
    void Forget(Channel channel, QTcpSocket* socket);
    void Handle(const QString& line);

    void Act(const ValueRequest& command);
    void Act(const ResetParam& command);
    void Act(const NudgeParam& command);
    void Act(const AdjustParam& command);
    void Act(const AdjustBand& command);
    void Act(const ResetBand& command);
    void Act(const BeginEditing& command);
    void Act(const ShowWheel& command);
    void Act(const EndEditing& command);
    void Act(const PresetsRequest& command);
    void Act(const PluginSetting& command);
    void Act(const AppReady& command);
    void Act(const EnabledState& command);
    void Act(const ApplyDevelopPreset& command);
    void Act(const ApplyMaskingPreset& command);
    void Act(const StartMaskingTool& command);
    void Act(const RunFunction& command);
    void Act(const UnknownLine& command);

    // The value reply, and the colour wheel's before it for a band's option.
    void AnswerValue(const Parameter& parameter, bool changed);
    void AnswerBand(DravikKeyTypes kind, const Parameter& parameter, bool changed);
    QString WheelLine(DravikKeyTypes kind);
    // Lines without their terminator, written together to the newest reply connection.
    void Reply(const QStringList& lines);
    void WriteRaw(const QByteArray& bytes, const QStringList& shown);

    QTcpServer* commandServer_;
    QTcpServer* replyServer_;
    std::map<QTcpSocket*, QByteArray> commandSockets_;  // with the bytes of an unfinished line
    std::vector<QTcpSocket*> replySockets_;             // oldest first

    ParameterBook parameters_;
    QString module_ = DevelopModule;
    QString maskingTool_ = NoTool;
    QString edited_;
    std::map<DravikKeyTypes, QString> lastBand_;  // the band parameter last touched, by colour key
    std::map<QString, bool> settings_;
    std::optional<bool> keysEnabled_;
    bool appReady_ = false;
    bool stalled_ = false;
};

}  // namespace pellimor::standin
