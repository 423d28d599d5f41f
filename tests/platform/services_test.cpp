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

// A notice said once is known by the key its caller gives: the same leftover
// met again is not said again, however its words changed since (here the
// stamped name it could not be moved to), and another one still is.
TEST(ServicesTest, ANoticeSaidOnceIsKnownByItsKeyNotByItsWords)
{
    auto notifier = std::make_shared<RecordingNotifier>();
    services::Scoped<UserNotifier> installed(notifier);
    const QString key = u"/db/.N.install\nits .dta file is not the one the install replaces"_s;
    tellUserOnce(key, u"Cannot make the folder /db/.N.install.set-aside-20261215-114758-001"_s, u"H"_s, u"S"_s);
    tellUserOnce(key, u"Cannot make the folder /db/.N.install.set-aside-20261215-114758-002"_s, u"H"_s, u"S"_s);
    tellUserOnce(u"/db/.N.add\n/docs/a.txt"_s, u"Cannot move /db/.N.add"_s, u"H"_s, u"S"_s);
    EXPECT_EQ(notifier->told,
        (QStringList {
            u"Cannot make the folder /db/.N.install.set-aside-20261215-114758-001"_s, u"Cannot move /db/.N.add"_s }));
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
