// The service registry, the notifier and the converter's missing-program answer.
#include "platform/services.h"
#include "platform/soffice_converter.h"
#include "platform/user_notifier.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

struct RecordingNotifier : UserNotifier {
    void tellUser(const QString &text, const QString &, const QString &) override { told << text; }
    QStringList told;
};

TEST(ServicesTest, ScopedInstallsAndPutsBackThePreviousService)
{
    EXPECT_EQ(services::get<UserNotifier>(), nullptr);
    auto outer = std::make_shared<RecordingNotifier>();
    {
        services::Scoped<UserNotifier> first(outer);
        EXPECT_EQ(services::get<UserNotifier>(), outer);
        {
            auto inner = std::make_shared<RecordingNotifier>();
            services::Scoped<UserNotifier> second(inner);
            tellUser(u"hello"_s, u"Heading"_s, u"Sub"_s);
            EXPECT_EQ(inner->told, QStringList { u"hello"_s });
        }
        EXPECT_EQ(services::get<UserNotifier>(), outer);
    }
    EXPECT_EQ(services::get<UserNotifier>(), nullptr);
    EXPECT_TRUE(outer->told.isEmpty());
}

TEST(ServicesTest, AMissingConverterProgramIsNotFoundWithoutRunningAnything)
{
    test::TempHome home;
    const QString document = home.writeFile(u"a.doc"_s, "not really a document");
    for (const QString &program : { u"/nonexistent/soffice"_s, u"qiv-no-such-office-program"_s }) {
        SofficeConverter converter(program);
        const auto html = converter.convertToHtml(document, {});
        EXPECT_EQ(html.status().code(), Status::Code::NotFound) << program.toStdString();
        EXPECT_FALSE(html.status().message().isEmpty());
    }
}

} // namespace
} // namespace qiv
