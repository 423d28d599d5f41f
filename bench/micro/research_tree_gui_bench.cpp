// The research wizard's topic tree: filling it node by node as the retrieval does, and reading it back with each
// node's parent for the builder.
#include "research/topic_tree_nodes.h"
#include "research/window_parts.h"

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace qiv;

QApplication &application()
{
    static int argc = 1;
    static char name[] = "research_tree_gui_bench";
    static char *argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Depth first, four levels under the root, 14 words a level, stopped at `count` nodes: the order the retrieval
// adds them in.
void fillTree(QTreeWidget &tree, int count)
{
    QList<QTreeWidgetItem *> added;
    const QIcon root = research::rootPicture();
    const QIcon topic = research::topicPicture();
    auto add = [&](QTreeWidgetItem *parent, const QString &text) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, text);
        item->setData(0, Qt::UserRole, text + QStringLiteral(" Boy"));
        item->setIcon(0, parent ? topic : root);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        added.append(item);
        return item;
    };
    std::function<void(QTreeWidgetItem *, int)> grow = [&](QTreeWidgetItem *parent, int level) {
        for (int i = 0; i < 14 && added.size() < count && level <= 4; ++i)
            grow(add(parent, QStringLiteral("Word") + QString::number(added.size())), level + 1);
    };
    grow(add(nullptr, QStringLiteral("Subject")), 1);
}

void BM_FillTopicTree(benchmark::State &state)
{
    application();
    for (auto _ : state) {
        QTreeWidget tree;
        fillTree(tree, int(state.range(0)));
        benchmark::DoNotOptimize(tree.topLevelItemCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FillTopicTree)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

void BM_ReadTopicTree(benchmark::State &state)
{
    application();
    QTreeWidget tree;
    fillTree(tree, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(research::topicTreeNodes(tree));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadTopicTree)->Arg(1'000)->Arg(10'000)->Arg(30'000)->Unit(benchmark::kMillisecond);

} // namespace
