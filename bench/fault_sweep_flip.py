# The flip-and-cut sweep of bench/fault-sweep: real add journals and install
# markers that a kill left after the member files were written, each then
# damaged in one way: for every byte, one bit of it flipped (bit i mod 8 of
# byte i), and for every length, the file cut to it; and as left, to compare
# with. The journals are those of adds of three documents (new words, known
# words only, both) killed at their commit (exit:commit:1, the members whole
# and synced, the add not yet done), at the journal's deletion
# (exit:delete:1, the add done) and at each of their writes after the first
# member write; the markers those of a build killed at each step after its marker is
# written (the fault seam; strace for the renames). Each run kills anew, as a
# copy of what a kill left would give its files new numbers. The journals
# left at later writes are many: of each, the caller may take an even spread
# of some positions only. The next lookup must either
# refuse (exit 1, a reason, the member files byte for byte as the kill left
# them) or answer from the old or the new database whole, which qiv-bench
# check finds sound: for a journal, the one its add was due to leave (the
# new one once the add was done, else the old one). An exit 0 from a mixed
# database, or a journal's other whole one, is a fault (goal 0).
# The runs go three at a time, each in a folder of its own.
import collections
import concurrent.futures
import os
import queue

from fault_sweep_common import KILL_STEPS, FirstDatabase, due_after_add, first_line, hit_paths, killed_at, members, \
    print_table

# Each added document changes what one of these finds, and the second
# database (B) what harbour finds.
WORDS = ("harbour", "addedword", "ledger", "zephyrword")
MIXED = "fault: read from a mixed database"


def make_documents(work, added):
    """The added documents: the sweeps' own (new and known words), one of words the first database has
    already (its chains grow, so the journal keeps the most records), one of new words only."""
    documents = [("new and known words", added)]
    for name, text in (("known words", "harbour ledger column receipt tide1 lantern2 harbour ledger column\n"),
                       ("new words", "zephyrword quillword marrowword zephyrword ossuaryword quillword\n")):
        path = os.path.join(work, name.replace(" ", "-") + ".txt")
        with open(path, "w") as f:
            f.write(text)
        documents.append((name, path))
    return documents


def positions(size, most, offset):
    """Every position below size, or, when most is given and smaller, an even spread of about most of them
    that starts at offset (so that states given other offsets take other positions)."""
    if not most or size <= most:
        return range(size)
    stride = -(-size // most)
    return range(offset % stride, size, stride)


def damage(path, how, at):
    if how == "flip":
        with open(path, "r+b") as f:
            f.seek(at)
            byte = f.read(1)[0]
            f.seek(at)
            f.write(bytes([byte ^ (1 << (at % 8))]))
    else:
        os.truncate(path, at)


def judge(sweeper, folder, left, references, due):
    """The outcome of the next lookup over the damaged file; due: the whole database it may read ("old db",
    "new db"), or None for either."""
    db = os.path.join(folder, "N.dta")
    r = sweeper.qiv("lookup", db, WORDS[0])
    if r is None:
        return "fault: the lookup hung"
    if r.code == 0:
        rest = sweeper.answers(db, WORDS[1:])
        if isinstance(rest, str):
            return "fault: the lookup exits 0, then the " + rest.replace(folder, "DB")
        seen = (hit_paths(r.out),) + rest
        state = "old db whole" if seen == references[0] else "new db whole" if seen == references[1] else None
        if state is None:
            return MIXED + " (neither the old nor the new answers)"
        if (why := sweeper.unsound(db)):
            return MIXED + " (%s)" % why
        if due and not state.startswith(due):
            return "fault: read the %s whole where the %s was due" % (state.split(" ")[0], due)
        return state
    if r.code != 1:
        return "fault: the lookup exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB"))
    if not r.err.strip():
        return "fault: the lookup refuses with no reason"
    if members(folder) != left:
        return "fault: the lookup refuses, and the member files changed"
    return "refused"


def flip_and_cut_sweep(sweeper, folders, added, most_positions, jobs):
    """Prints the table; returns the number of faults."""
    first = FirstDatabase(sweeper, "flip", folders["A"], WORDS)
    base, db_folder, db = first.base, first.folder, first.db

    def kill(step, k, command):
        """Kills command at the k-th pass of step over the first database; whether it ended well instead."""
        first.restore()
        outcome = killed_at(sweeper, step, k, command)
        if outcome not in ("killed", "ended"):
            raise SystemExit("%s killed at %s %d: it %s" % (command[0], step, k, outcome))
        return outcome == "ended"

    old = first.answers
    journal = os.path.join(db_folder, ".N.add")
    marker = os.path.join(db_folder, ".N.install")
    # (row, command with db, step, k, the damaged file's name, its size at the first kill, references,
    # whether sampled, the whole database due or None)
    states = []

    def left(row, command, step, k, name, references, sampled=False, due=None):
        size = os.path.getsize(os.path.join(db_folder, name))
        states.append((row, command, step, k, name, size, references, sampled, due))

    for name, document in make_documents(sweeper.work, added):
        command = ["add", db, document]
        references = (old, first.after(*command))
        for step, where in (("commit", "killed at its commit"), ("delete", "done, killed at its deletion")):
            if kill(step, 1, command) or not os.path.exists(journal):
                raise SystemExit("an add killed at its first %s left no journal" % step)
            left("journal, add of %s %s" % (name, where), command, step, 1, ".N.add", references,
                 due=due_after_add(db_folder, first.members))
        for k in range(1, 10000):
            if kill("write", k, command):
                break
            if os.path.exists(journal) and members(db_folder) != first.members:
                left("journal, add of %s killed at a later write" % name, command, "write", k, ".N.add", references,
                     sampled=True, due=due_after_add(db_folder, first.members))
    command = ["build", folders["B"], db]
    references = (old, first.after(*command))
    for step in KILL_STEPS:
        for k in range(1, 10000):
            if kill(step, k, command):
                break
            if os.path.exists(marker):
                left("marker, build killed at a %s after it" % step, command, step, k, ".N.install", references)

    damages = {"as left": "none", "bit flipped": "flip", "cut": "cut"}
    runs = []
    for index, state in enumerate(states):
        runs.append((index, "none", 0))
        most = most_positions if state[7] else 0
        for how in ("flip", "cut"):
            runs += [(index, how, at) for at in positions(state[5], most, index)]
    slots = queue.Queue()
    for n in range(jobs):
        slots.put(os.path.join(base, "slot-%d" % n, "db"))

    def one(task):
        index, how, at = task
        row, command, step, k, name, _, references, _, due = states[index]
        folder = slots.get()
        try:
            first.restore(folder)
            mine = os.path.join(folder, "N.dta")
            outcome = killed_at(sweeper, step, k, [mine if a == db else a for a in command])
            if outcome != "killed":
                return "fault: the kill did not happen, the program " + outcome
            path = os.path.join(folder, name)
            if not os.path.isfile(path):
                return "fault: the kill left no %s this time" % name
            # A marker's length varies with the digits of its random install number.
            if at >= os.path.getsize(path):
                return None
            left_members = members(folder)
            if how != "none":
                damage(path, how, at)
            return judge(sweeper, folder, left_members, references, due)
        finally:
            slots.put(folder)

    table = collections.OrderedDict()
    for state in states:
        for label in damages:
            table.setdefault("%s, %s" % (state[0], label), collections.Counter())
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for (index, how, _), outcome in zip(runs, pool.map(one, runs)):
            if outcome is None:
                continue
            label = next(label for label, kind in damages.items() if kind == how)
            table["%s, %s" % (states[index][0], label)][outcome] += 1
    counted = collections.Counter(state[0] for state in states)
    rows = [("%s (%d)" % (row, counted[row.rsplit(",", 1)[0]]), counts) for row, counts in table.items()]
    return print_table("7. a journal or a marker a kill left, as left, with one bit of a byte flipped, or cut short, "
                       "then the next lookup (old db whole: a journal replayed; new db whole: an install finished; "
                       "(n): the kills that left such a file)",
                       rows, first="left file (kills), damage", columns=("refused", "old db whole", "new db whole",
                                                                          MIXED))
