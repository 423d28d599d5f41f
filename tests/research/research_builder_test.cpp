// The research builder on a small database: contents, body with citations, bibliography, exclusions, joining and
// stopping.
#include "research/research_builder.h"

#include "database/app_state.h"
#include "platform/random_source.h"
#include "support/temp_home.h"
#include "support/test_database.h"
#include "text_engine/string_helpers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// Three text files sit in a folder whose name has a blank, each indexed under some of the keywords
// solar, panel, battery and roof, and the settings ask for the subject solar over a five-node
// tree.
class ResearchBuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder name with a blank: exclusions must match whole paths.
        alpha = home.writeFile(u"my docs/alpha.txt"_s,
            "Solar panel prices fell. The panel output rose in summer.\nCats sleep well. "
            "Battery storage helps every solar panel owner. ");
        // beta repeats alpha's first sentence in capitals with a double blank, a repeat that the
        // body must not take twice.
        beta = home.writeFile(u"my docs/beta.txt"_s,
            "SOLAR PANEL  prices fell. Panel roof mounts are sturdy. A battery lasts for years. ");
        gamma = home.writeFile(u"my docs/gamma.txt"_s, "Battery makers love solar power. Nothing else here. ");
        test::TestDatabase db;
        db.documents = {
            { alpha, { { u"solar"_s }, { u"panel"_s }, { u"battery"_s } } },
            { beta, { { u"solar"_s }, { u"panel"_s }, { u"battery"_s }, { u"roof"_s } } },
            { gamma, { { u"solar"_s }, { u"battery"_s } } },
        };
        settings.database = test::writeDatabase(home.path(), u"Energy"_s, db);
        settings.subject = u"solar"_s;
        // Root, Panel, Panel's Roof, Battery, and an unticked Wind.
        settings.nodes = {
            { u"Solar"_s, -1, false },
            { u"Panel"_s, 0, true },
            { u"Roof"_s, 1, true },
            { u"Battery"_s, 0, true },
            { u"Wind"_s, 0, false },
        };
        // At 100 the summary is the sentences themselves, so the text is fixed.
        settings.ratio = 100;
    }

    test::TempHome home;
    QString alpha, beta, gamma;
    ResearchSettings settings;
    AppState state;
    FixedRandomSource random { { 0.5 } };
};

// Chapter 1's text from alpha.txt: its three panel sentences joined by single spaces, then two
// spaces and citation (1); its cat sentence is left out.
const QString kPanel = u"Solar panel prices fell. The panel output rose in summer. "
                       u"Battery storage helps every solar panel owner.  (1) "_s;

TEST_F(ResearchBuilderTest, DocumentHasContentsBodyWithCitationsAndBibliography)
{
    ResearchBuildJob job(settings, state, random);
    ASSERT_TRUE(job.hasWork());
    job.run();
    ASSERT_TRUE(job.documentWritten());
    // A sentence already taken (in any case and spacing) is never taken
    // again; a document keeps the number of its first citation.
    const QString expected = u"Main Subject: \"Solar\"\n\n"
                             u"I. Table Of Contents\n\n"
                             u"1. Panel\n"
                             u"2. Battery\n\n"
                             u"II. Research Body\n\n"
                             u"1. solar -> Panel\n\n"_s
        + kPanel
        + u"Panel roof mounts are sturdy.  (2) \n\n"
          u"2. solar -> Battery\n\n"
          u"A battery lasts for years.  (2) Battery makers love solar power.  (3) \n\n"
          u"III. Biblilography\n\n"
          u"(1) alpha.txt\n(2) beta.txt\n(3) gamma.txt\n"_s;
    EXPECT_EQ(job.documentText(), expected);
    // alpha, beta and gamma are each cited, so there are three citations.
    EXPECT_EQ(job.citationCount(), 3);

    // applyTo copies the build's results into the saved research state.
    ResearchState out;
    job.applyTo(out);
    EXPECT_EQ(out.ResearchSubject, u"Solar"_s);
    EXPECT_EQ(out.ResearchSize, 3);
    EXPECT_EQ(out.ResearchDocuments, QStringList({ alpha, beta, gamma }));
    // The lists line up with the first four nodes: Panel at 1 and Battery at 3 hold titles, while
    // the root and Roof stay empty and Roof's sentence is filed under Panel.
    EXPECT_EQ(out.ResearchTocEntries, QStringList({ {}, u"1. Panel"_s, {}, u"2. Battery"_s }));
    // Each chapter's documents are listed in citation order, each path followed by a bar.
    EXPECT_EQ(out.ResearchTocIndex,
        QStringList({ {}, alpha + u'|' + beta + u'|', {}, alpha + u'|' + beta + u'|' + gamma + u'|' }));
    EXPECT_EQ(out.ResearchTopicHits[2], beta + u";2|"_s);
}

// A page saved from the web is cited by the sentences a reader sees: no tag,
// no script, its entities and character references made characters.
TEST_F(ResearchBuilderTest, PagesAreCitedByTheirTextNeverTheirMarkup)
{
    // The script holds a quoted tag and the word panel, and the body has an entity and both
    // decimal and hex character references, so any leaked markup would show in the text.
    const QString page = home.writeFile(u"my docs/panels.html"_s,
        "<html><head><title>Panels</title><script>var s = \"<p>panel script</p>\";</script></head>\n"
        "<body><p>Solar panel makers met &amp; talked.</p> <p>The panel &#1497;&#1508;&#1492; works well.</p>\n"
        "<p>Every panel owner &#x5E9;&#x5DE;&#x5D7; smiles.</p></body></html>\n");
    test::TestDatabase db;
    db.documents = { { page, { { u"solar"_s }, { u"panel"_s } } } };
    settings.database = test::writeDatabase(home.path(), u"Pages"_s, db);
    settings.nodes = { { u"Solar"_s, -1, false }, { u"Panel"_s, 0, true } };
    ResearchBuildJob job(settings, state, random);
    job.run();
    ASSERT_TRUE(job.documentWritten());
    const QString text = job.documentText();
    // Only the page itself is cited, once, though three of its sentences are taken.
    EXPECT_EQ(job.citationCount(), 1) << text.toStdString();
    for (const QString &markup : { u"<"_s, u"&#"_s, u"&amp;"_s, u"script"_s })
        EXPECT_FALSE(text.contains(markup)) << markup.toStdString() << " in " << text.toStdString();
    for (const QString &sentence :
        { u"Solar panel makers met & talked."_s, u"The panel יפה works well."_s, u"Every panel owner שמח smiles."_s })
        EXPECT_TRUE(text.contains(sentence)) << sentence.toStdString() << " not in " << text.toStdString();
    EXPECT_TRUE(text.endsWith(u"(1) panels.html\n"_s));
}

TEST_F(ResearchBuilderTest, ExcludedDocumentIsNeverReadCitedOrListed)
{
    // Exclusions are one string of paths separated by blanks, here beta's path with a blank on
    // each side.
    settings.excludedArticles = u" "_s + beta + u" "_s;
    QStringList read;
    ResearchBuildJob job(settings, state, random);
    // The hook records each document read, then returns the file's text through ReadTextFile.
    job.setDocumentText([&](const QString &path) {
        read.append(path);
        return mdlStrings::ReadTextFile(path);
    });
    job.run();
    EXPECT_FALSE(read.contains(beta));
    // Each document is read once for the whole build.
    EXPECT_EQ(read, QStringList({ alpha, gamma }));

    ResearchState out;
    job.applyTo(out);
    EXPECT_FALSE(out.ResearchDocuments.contains(beta));
    EXPECT_FALSE(job.documentText().contains(u"beta.txt"_s));
}

TEST_F(ResearchBuilderTest, ExclusionsTakeTheWholePathAndLeaveAnEmptyEntry)
{
    // A double blank separates the paths, and the second one is not in the database at all.
    settings.excludedArticles = u" "_s + beta + u"  /elsewhere/x.txt "_s;
    ResearchBuildJob job(settings, state, random);
    job.run();
    ResearchState out;
    job.applyTo(out);
    EXPECT_EQ(out.ResearchDocuments, QStringList({ alpha, gamma }));
    // Beta's slot in Panel's list stays as an empty entry between the bars.
    EXPECT_EQ(out.ResearchTocIndex[1], alpha + u"||"_s);
    // Gamma moves up to citation 2 once beta is gone.
    EXPECT_TRUE(job.documentText().contains(u"(1) alpha.txt\n(2) gamma.txt\n"_s));
}

TEST_F(ResearchBuilderTest, SmallChaptersJoinTheChapterBeforeThem)
{
    // With joining on, Panel, Roof and Battery become one topic titled 0.1, and its list holds the
    // documents of all three.
    settings.connectSmallChapters = true;
    ResearchBuildJob job(settings, state, random);
    job.run();
    EXPECT_EQ(job.topicCount(), 1);
    const QString text = job.documentText();
    EXPECT_TRUE(text.contains(u"I. Table Of Contents\n\n\t0.1 -> Panel, Roof, Battery\n\nII."_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"II. Research Body\n\n0.1 -> Panel, Roof, Battery\n\n"_s + kPanel))
        << text.toStdString();
    ResearchState out;
    job.applyTo(out);
    // The document lists move with their titles, each document once.
    EXPECT_EQ(out.ResearchTocIndex, QStringList({ {}, alpha + u'|' + beta + u'|' + gamma + u'|', {}, {} }));
    EXPECT_EQ(out.ResearchTocEntries[1], u"0.1 Panel, Roof, Battery"_s);
}

TEST_F(ResearchBuilderTest, GuardsNoTopicsAndStopsWriteNoDocument)
{
    // A one-letter subject inside blanks leaves no work, and so does a tree with no nodes.
    settings.subject = u" s "_s;
    EXPECT_FALSE(ResearchBuildJob(settings, state, random).hasWork());
    settings.subject = u"solar"_s;
    ResearchSettings noNodes = settings;
    noNodes.nodes.clear();
    EXPECT_FALSE(ResearchBuildJob(noNodes, state, random).hasWork());

    ResearchSettings unticked = settings;
    for (ResearchTopicNode &node : unticked.nodes)
        node.ticked = false;
    // With every node unticked, the job runs but has no topic and writes no document.
    ResearchBuildJob none(unticked, state, random);
    none.run();
    EXPECT_FALSE(none.documentWritten());
    EXPECT_EQ(none.topicCount(), 0);

    // Stopped after two steps, the job writes nothing, yet applyTo still overwrites the old values
    // with one empty document entry and size 0.
    ResearchBuildJob stopped(settings, state, random);
    stopped.step();
    stopped.step();
    stopped.stop();
    EXPECT_FALSE(stopped.step());
    EXPECT_FALSE(stopped.documentWritten());
    ResearchState out;
    out.ResearchDocuments = QStringList({ u"old"_s });
    out.ResearchSize = 7;
    stopped.applyTo(out);
    EXPECT_EQ(out.ResearchDocuments, QStringList(1));
    EXPECT_EQ(out.ResearchSize, 0);
}

TEST_F(ResearchBuilderTest, TickedChildTicksItsParentAndNoDatabaseGivesHeadingsOnly)
{
    // Roof is ticked while its parent Panel is not; the job ticks Panel again.
    settings.nodes[1].ticked = false; // Panel; its child Roof stays ticked
    // Without a database only the headings are written, and the saved lists keep their empty
    // shape: one empty document and four contents entries.
    settings.database.clear();
    ResearchBuildJob job(settings, state, random);
    job.run();
    EXPECT_TRUE(job.nodes()[1].ticked);
    EXPECT_EQ(job.documentText(),
        u"Main Subject: \"Solar\"\n\nI. Table Of Contents\n\nII. Research Body\n\nIII. Biblilography\n\n"_s);
    ResearchState out;
    job.applyTo(out);
    EXPECT_EQ(out.ResearchDocuments, QStringList(1));
    EXPECT_EQ(out.ResearchTocEntries.size(), 4);
}

} // namespace
} // namespace qiv
