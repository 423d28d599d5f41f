// A reader without the lock keeps the copy of the database it read last, and no other.
#include "database/kept_copies.h"
#include "database/unlocked_copy.h"
#include "platform/fault_point.h"

#include "support/temp_home.h"
#include "support/test_database.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cstring>

using namespace qiv;
using namespace Qt::StringLiterals;

// Three databases read in turn without their lock: each copy is made with no
// kept copy beside it, and only the last database's copy is kept, which its
// next opening reads again without copying.
TEST(KeptCopies, OnlyTheDatabaseReadLastIsKept)
{
    test::TempHome home;
    QStringList databases;
    for (int size = 1; size <= 3; ++size) {
        test::TestDatabase spec;
        for (int n = 1; n <= size * 20; ++n)
            spec.documents.append({ .path = u"/d/%1/document%2.txt"_s.arg(size).arg(n),
                .keywords = { { u"harbour"_s, 1 }, { u"word%1"_s.arg(n), 2 } } });
        databases.append(test::writeDatabase(home.path(), u"db%1"_s.arg(size), spec));
    }
    // What is kept when the copy's first member is opened.
    bool copied = false;
    QList<KeptCopySize> keptWhileCopying;
    faults::setHook([&](const char *step) {
        if (std::strcmp(step, "open") == 0 && !copied) {
            copied = true;
            keptWhileCopying = keptCopySizes();
        }
        return true;
    });
    const auto unhook = qScopeGuard([] { faults::setHook({}); });
    const Status lockRefused = Status::ioError(u"Cannot open the lock file: Permission denied"_s);
    const auto read = [&](const QString &dta) {
        copied = false;
        keptWhileCopying.clear();
        return readUnlocked(dta, lockRefused, UnlockedRead::Whole, 0);
    };

    for (const QString &dta : databases) {
        SCOPED_TRACE(dta.toStdString());
        const Result<UnlockedCopy> copy = read(dta);
        ASSERT_TRUE(copy) << copy.status().message().toStdString();
        EXPECT_TRUE(copied);
        EXPECT_TRUE(keptWhileCopying.isEmpty()) << keptWhileCopying.front().database.toStdString();
        qint64 bytes = 0;
        for (const QByteArray &member : copy.value().bytes)
            bytes += member.size();
        const QList<KeptCopySize> kept = keptCopySizes();
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept.front().database, dta);
        EXPECT_EQ(kept.front().bytes, bytes);
    }
    const Result<UnlockedCopy> again = read(databases.back());
    ASSERT_TRUE(again) << again.status().message().toStdString();
    EXPECT_FALSE(copied);
    ASSERT_EQ(keptCopySizes().size(), 1);
    EXPECT_EQ(keptCopySizes().front().database, databases.back());
}
