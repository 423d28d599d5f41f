// Telling the user what the core met, through the log and a message box shown once the current event ends.
#include "shell/message_notifier.h"

#include "platform/services.h"
#include "platform/user_notifier.h"
#include "shell/message.h"
#include "shell/program_log.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace qiv {

namespace {

class MessageNotifier final : public UserNotifier {
public:
    void tellUser(const QString &text, const QString &heading, const QString &subheading) override
    {
        (void)programlog::AppendLogLine(text);
        // The core may be deep inside a reader, a job step or another
        // thread: the box waits for the next turn of the main event loop
        // rather than letting events run in the middle of that work.
        QTimer::singleShot(0, QCoreApplication::instance(), [text, heading, subheading] {
            (void)Message::ShowMessage(text, 4, 0, {}, 0, 0, heading, subheading);
        });
    }
};

} // namespace

std::shared_ptr<UserNotifier> makeMessageNotifier()
{
    return std::make_shared<MessageNotifier>();
}

void installMessageNotifier()
{
    services::install<UserNotifier>(makeMessageNotifier());
}

} // namespace qiv
