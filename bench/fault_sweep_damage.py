# The damage sweep of bench/fault-sweep (10): a leftover beside members that
# are damaged rather than another copy's, since a copy and damage are two
# answers. Three families, each run done in a folder of its own:
#   A. a member an install lost: a rebuild of B over A's database killed at
#      each step after its marker is written (the seam's write, sync, rename
#      and delete steps; strace's kills at the renames and unlinks), then a
#      member lost as a power cut in a rename over a file loses it on exFAT
#      (two writes to the disk, neither name left between them): the member
#      whose rename the kill cut with neither its place N.<ext> nor its
#      waiting file .N.<ext>.new, and, in turn, each other member removed
#      from both places; and two half moves at once (2 of the 330 states a
#      power cut leaves on the disk blocks of exFAT): of two members still
#      waiting, the first's place N.<ext> gone while its new one waits, the
#      second's waiting file gone while its old one stays (the pair turns
#      with the kill point);
#   B. stale bytes past an old end: an add killed at each of its steps (those
#      of sweep 8) that left its journal, then in each member that grew past
#      its length before the add (.dta, .wrd, .pth, .DNF) the bytes past that
#      length overwritten with stale ones (Q), or the member's last 17 bytes
#      with zeros, as a file system that put a file's new size on the disk
#      before its data;
#   C. a member from before the add under the finished stamp: an add paused
#      at each pass of each step of the fault seam, the database's folder
#      copied whole (members, journal, stamp) meanwhile, then the add let go
#      to its end and its final stamp put into the copy, as a copy that took
#      the stamp last; and from a copy taken at the journal's deletion (the
#      stamp says done, the journal is there) each member in turn put back
#      as it was before the add (cp -p).
# Then qiv-bench lookup and check. Each run must end in
#   old db    the lookup exits 0 and the members are byte for byte as before
#             the add or the rebuild, the stamp at the state before it where
#             the sweep can tell (A's for a rebuild; the journal's for an
#             add whose journal was there), no marker or journal left in
#             place, the lookups right and the check sound;
#   new db    the same with the members of an unfaulted run and the stamp at
#             the state the marker or the journal names;
#   refused, then rebuilt
#             the lookup exits non-zero with a reason, the marker or the
#             journal kept in place as it was, no member or waiting file
#             changed; the check refuses too and changes nothing; then a
#             build of B over it exits 0 with B's database, sound.
# Anything else is a fault, shown with one run of each kind: the kill point,
# what was damaged and what was read.
import collections
import os
import shutil
import struct

from fault_sweep_common import STAMP, FirstDatabase, first_line, fresh, hit_paths, in_slots, kill_points, killed_at, \
    members, paused_add, print_table, read_journal, spread

WORDS = ("harbour", "addedword", "betaword", "ledger")
# Every member, in the order an install marker names them.
MEMBERS = ("dta", "wrd", "pth", "DNF", "DTG", "RCS", "CTG")
# The members an add writes, in its journal's order.
JOURNALLED = ("dta", "wrd", "pth", "DNF")
# The steps at which a rebuild is killed after its marker: the seam's, and
# strace's for every rename and unlink.
INSTALL_STEPS = ("write", "sync", "seam rename", "delete", "rename", "unlink")
STEP_NAMES = {"seam rename": "rename (the seam's)", "rename": "rename (strace's)", "unlink": "unlink (strace's)"}
# Every step the fault seam can pause a program at (bench/fault_seam.h): an
# add passes most of them, some many times; one it never passes pauses none.
SEAM_STEPS = ("lock", "list", "list-next", "stat", "open", "read", "pread", "print", "write", "sync", "commit", "delete",
              "rename", "close", "install", "wait")
STALE_BYTE = b"Q"
ZEROED_TAIL = 17


def spread_in_steps(points, every):
    """Of the [(step, k)] points, every every-th of each step's, its first and its last: make test's spread,
    which keeps a step of one pass (an add's commit) and the last of each."""
    steps = list(dict.fromkeys(step for step, _ in points))
    return [p for step in steps for p in spread([p for p in points if p[0] == step], every)]


class Whole:
    """A whole database a run may end in: its name, its members' bytes, its stamp's state (None where the
    sweep cannot tell which it must be) and what WORDS find in it."""

    def __init__(self, name, member_bytes, state, answers):
        self.name = name
        self.members = member_bytes
        self.state = state
        self.answers = answers


def stamp_state(folder):
    """(install number, count of writes, write id) of the stamp in folder, or None where it is gone or not of
    today's form."""
    try:
        with open(os.path.join(folder, STAMP), "rb") as f:
            data = f.read()
    except OSError:
        return None
    if (len(data), data[:8]) not in ((600, b"QIVSTMP5"), (596, b"QIVSTMP4")):
        return None
    return struct.unpack("<QQQ", data[8:32])


def journal_states(journal):
    """The states an add journal's bytes name: (before the add, done)."""
    install, count, before, _, done = struct.unpack("<QQQQQ", journal[8:48])
    return (install, count, before), (install, count + 1, done)


def marker_lines(folder):
    """The lines of the install marker in folder (none where it is gone)."""
    try:
        with open(os.path.join(folder, ".N.install"), errors="replace") as f:
            return f.read().splitlines()
    except OSError:
        return []


def marker_state(folder):
    """The state of the new stamp the install marker in folder names, or None."""
    for line in marker_lines(folder):
        fields = line.split()
        if len(fields) == 3 and fields[0] == "stamp":
            return int(fields[1]), 0, int(fields[2])
    return None


def cut_member(folder):
    """The member whose rename a kill in the install cut: the first the marker names new whose waiting file is
    still there; None when every one was moved (the cut rename was the stamp's)."""
    for line in marker_lines(folder):
        fields = line.split()
        if len(fields) > 1 and fields[0] in MEMBERS and fields[1] == "new" \
                and os.path.exists(os.path.join(folder, ".N.%s.new" % fields[0])):
            return fields[0]
    return None


def places(folder, ext):
    """The member's place and its waiting file in folder."""
    return os.path.join(folder, "N." + ext), os.path.join(folder, ".N.%s.new" % ext)


def half_moved(folder, k):
    """Two members whose new ones wait beside their old ones in folder, the pair turning with k: (the one whose
    place a half move takes, the one whose waiting file it takes); None when fewer than two wait."""
    waiting = [ext for ext in MEMBERS if all(os.path.exists(p) for p in places(folder, ext))]
    if len(waiting) < 2:
        return None
    first = k % len(waiting)
    return waiting[first], waiting[(first + 1) % len(waiting)]


def held(folder, leftover):
    """What a refusal must leave as it was: the members, the waiting files and the leftover, and their bytes."""
    out = members(folder)
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if (name.endswith(".new") or name == leftover) and os.path.isfile(path):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def changed(now, before):
    """The names of the files that differ between two helds, or "nothing"."""
    return ",".join(sorted(n for n in set(now) | set(before) if now.get(n) != before.get(n))) or "nothing"


def rebuilder(sweeper, folder_b, answers_b):
    """A judge of a build of folder_b over a refused database: what is wrong with it, or nothing."""
    def rebuild(folder):
        db = os.path.join(folder, "N.dta")
        r = sweeper.qiv("build", folder_b, db)
        if r is None:
            return "hung"
        if r.code != 0:
            return "exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB"))
        if (why := sweeper.unsound(db)):
            return "exits 0, but " + why
        if any(os.path.exists(os.path.join(folder, name)) for name in (".N.install", ".N.add")):
            return "exits 0 and leaves the marker or the journal"
        if sweeper.answers(db, WORDS) != answers_b:
            return "exits 0, but the lookups do not answer as B's database"
        return ""
    return rebuild


def read_whole(sweeper, folder, leftover, wholes, said):
    """The outcome of a lookup that exited 0 (said: what it printed first) over the database at folder, and
    what was read: the whole database of wholes it left, or a fault."""
    db = os.path.join(folder, "N.dta")
    now, state = members(folder), stamp_state(folder)
    for whole in wholes:
        if whole is None or now != whole.members:
            continue
        if whole.state is not None and state != whole.state:
            return ("fault: the lookup exits 0 with the %s's members beside another stamp" % whole.name,
                    "the stamp at %s where %s was due" % (state, whole.state))
        if os.path.exists(os.path.join(folder, leftover)):
            return "fault: the lookup exits 0 with the %s's members and leaves %s" % (whole.name, leftover), said
        if (seen := sweeper.answers(db, WORDS)) != whole.answers:
            return "fault: the lookups over the %s's members answer otherwise" % whole.name, str(seen)[:200]
        if (why := sweeper.unsound(db)):
            return "fault: the %s's members read, but %s" % (whole.name, why[:60]), why
        return whole.name, ""
    differ = "; ".join("%s differ from the %s" % (changed(now, whole.members), whole.name)
                       for whole in wholes if whole is not None)
    why = sweeper.unsound(db) or "the check finds it sound"
    return "fault: the lookup exits 0 over a mixed database", "%s; %s; %s" % (said, differ, why[:100])


def judge(sweeper, folder, leftover, wholes, rebuild):
    """What the lookup and the check make of the damaged database at folder (leftover: the companion a
    refusal must keep, wholes: the old and the new database, or None for one it cannot be): (outcome, what
    was read)."""
    db = os.path.join(folder, "N.dta")
    before = held(folder, leftover)
    r = sweeper.qiv("lookup", db, WORDS[0])
    if r is None:
        return "fault: the lookup hung", ""
    told = first_line(r.err).replace(folder, "DB").replace(sweeper.work, "WORK")
    if r.code == 0:
        said = "exit 0, %s finds %d documents%s" % (WORDS[0], len(hit_paths(r.out)),
                                                    ", saying \"%s\"" % told[:160] if told else "")
        return read_whole(sweeper, folder, leftover, wholes, said)
    reason = "exit %d: %s" % (r.code, told)
    if not r.err.strip():
        return "fault: the lookup refuses with no reason", reason
    if leftover not in before:
        return "fault: the lookup refuses where no %s was there" % leftover, reason
    if (now := held(folder, leftover)) != before:
        return "fault: the lookup refuses, but changed %s" % changed(now, before), reason
    check = sweeper.qiv("check", db)
    if check is None:
        return "fault: the check after a refusal hung", reason
    if check.code == 0:
        return "fault: the lookup refuses, but the check finds the database sound", reason
    if (now := held(folder, leftover)) != before:
        return "fault: the check after a refusal changed %s" % changed(now, before), reason
    if (why := rebuild(folder)):
        return "fault: refused, but the build of B after it " + why.split(":")[0], reason + "; the build " + why
    return "refused, then rebuilt", reason


def tally(rows, outcomes):
    """Counts (row, outcome, where) into rows (row: Counter); returns the first run of each fault kind told
    whole."""
    examples = {}
    for row, outcome, where in outcomes:
        rows.setdefault(row, collections.Counter())[outcome] += 1
        if outcome.startswith("fault") and outcome not in examples:
            examples[outcome] = where
    return examples


def step_name(step):
    """The step as a table names it: whose rename or unlink it is."""
    return STEP_NAMES.get(step, step)


def lost_member_sweep(sweeper, folders, jobs, every):
    """Family A: prints its table; returns the number of faults."""
    first = FirstDatabase(sweeper, "damage-lost", folders["A"], WORDS)
    command = ["build", folders["B"], first.db]
    answers_b = first.after(*command)
    members_b = members(first.folder)
    old = Whole("old db", first.members, stamp_state(first.saved), first.answers)
    rebuild = rebuilder(sweeper, folders["B"], answers_b)
    points = spread_in_steps(kill_points(sweeper, first, command, INSTALL_STEPS, ".N.install"), every)

    def one(point, slot):
        """[(row, outcome, where)] of each member lost, and of two half moves, after a rebuild killed at point."""
        step, k = point
        folder, killed = os.path.join(slot, "db"), os.path.join(slot, "killed")
        db = os.path.join(folder, "N.dta")
        first.restore(fresh(folder))
        at = "the rebuild killed at %s %d" % (step, k)
        if killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) != "killed" \
                or not os.path.exists(os.path.join(folder, ".N.install")):
            return [("killed at a %s" % step_name(step), "fault: the rebuild was not killed after its marker", at)]
        shutil.copytree(folder, fresh(killed), symlinks=True)
        cut = cut_member(folder) if step in ("seam rename", "rename") else None
        new = Whole("new db", members_b, marker_state(folder), answers_b)
        out = []
        for ext in MEMBERS:
            if not any(os.path.exists(p) for p in places(killed, ext)):
                continue
            shutil.copytree(killed, fresh(folder), symlinks=True)
            for path in places(folder, ext):
                if os.path.exists(path):
                    os.remove(path)
            case = "the member whose rename it cut" if ext == cut else "another member"
            outcome, read = judge(sweeper, folder, ".N.install", (old, new), rebuild)
            out.append(("killed at a %s, %s lost" % (step_name(step), case), outcome,
                        "%s, N.%s and .N.%s.new gone: %s" % (at, ext, ext, read)))
        if (pair := half_moved(killed, k)):
            shutil.copytree(killed, fresh(folder), symlinks=True)
            os.remove(places(folder, pair[0])[0])
            os.remove(places(folder, pair[1])[1])
            outcome, read = judge(sweeper, folder, ".N.install", (old, new), rebuild)
            out.append(("killed at a %s, two half moves" % step_name(step), outcome,
                        "%s, N.%s and .N.%s.new gone: %s" % (at, pair[0], pair[1], read)))
        return out

    rows = collections.OrderedDict()
    examples = tally(rows, (o for outcomes in in_slots(jobs, first.base, points, one) for o in outcomes))
    kills = collections.Counter(step_name(step) for step, _ in points)
    return print_table("10A. a rebuild of B over A killed at a step after its marker (n: the kills), then a member "
                       "lost from its place and its waiting file, or two half moves (one member's place gone, "
                       "another's waiting file), then a lookup and a check (old db, new db: "
                       "byte for byte; refused, then rebuilt: a reason, the marker and the files kept, then a "
                       "build of B sound)",
                       [("%s (%d)" % (row, kills[row.split(",")[0].removeprefix("killed at a ")]), counts)
                        for row, counts in rows.items()],
                       first="lost after a rebuild", columns=("refused, then rebuilt", "old db", "new db"),
                       examples=examples)


def make_stale(path, old_length, how):
    """Overwrites the bytes past old_length of the file at path with stale ones ("stale"), or its last bytes
    with zeros ("zeros")."""
    size = os.path.getsize(path)
    with open(path, "r+b") as f:
        if how == "stale":
            f.seek(old_length)
            f.write(STALE_BYTE * (size - old_length))
        else:
            at = max(old_length, size - ZEROED_TAIL)
            f.seek(at)
            f.write(bytes(size - at))


def stale_bytes_sweep(sweeper, folders, added, jobs, every):
    """Family B: prints its table; returns the number of faults."""
    first = FirstDatabase(sweeper, "damage-stale", folders["A"], WORDS)
    command = ["add", first.db, added]
    answers_new = first.after(*command)
    members_new = members(first.folder)
    rebuild = rebuilder(sweeper, folders["B"], first.after("build", folders["B"], first.db))
    points = spread_in_steps(kill_points(sweeper, first, command), every)
    damages = {"stale": "stale bytes past its old end", "zeros": "its last %d bytes zeros" % ZEROED_TAIL}

    def one(point, slot):
        """[(row, outcome, where)] of each damage of each member an add killed at point grew; None when it
        left no journal."""
        step, k = point
        folder, killed = os.path.join(slot, "db"), os.path.join(slot, "killed")
        db = os.path.join(folder, "N.dta")
        first.restore(fresh(folder))
        at = "the add killed at %s %d" % (step, k)
        if killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) != "killed":
            return [("the add not killed", "fault: the add was not killed", at)]
        journal = read_journal(folder)
        if journal is None:
            return None
        before, done = journal_states(journal)
        wholes = (Whole("old db", first.members, before, first.answers),
                  Whole("new db", members_new, done, answers_new))
        shutil.copytree(folder, fresh(killed), symlinks=True)
        out = []
        for ext in JOURNALLED:
            old_length = len(first.members.get("N." + ext, b""))
            if os.path.getsize(os.path.join(killed, "N." + ext)) <= old_length:
                continue
            for how, label in damages.items():
                shutil.copytree(killed, fresh(folder), symlinks=True)
                make_stale(os.path.join(folder, "N." + ext), old_length, how)
                if members(folder) == members(killed):
                    # What the add wrote there was zeros already: nothing is damaged.
                    out.append(("N.%s grown, %s" % (ext, label), "damage changed nothing", at))
                    continue
                outcome, read = judge(sweeper, folder, ".N.add", wholes, rebuild)
                out.append(("N.%s grown, %s" % (ext, label), outcome, "%s, N.%s with %s: %s" % (at, ext, label, read)))
        return out or [("no member grown", "nothing to damage", at)]

    results = in_slots(jobs, first.base, points, one)
    rows = collections.OrderedDict(("N.%s grown, %s" % (ext, label), collections.Counter())
                                   for ext in JOURNALLED for label in damages.values())
    examples = tally(rows, (o for outcomes in results if outcomes for o in outcomes))
    left = sum(1 for outcomes in results if outcomes is not None)
    return print_table("10B. an add killed at a step that left its journal (%d of %d kills), then the bytes a member "
                       "grew by stale, then a lookup and a check (old db, new db: byte for byte, the stamp at the "
                       "journal's state; refused, then rebuilt: a reason, the journal and the members kept, then "
                       "a build of B sound)" % (left, len(points)),
                       list(rows.items()), first="damaged member", columns=("refused, then rebuilt", "old db",
                                                                            "new db"),
                       examples=examples)


def pause_points(sweeper, first, command, jobs):
    """[(step, k)] of every pass k of every step of the fault seam that command makes in an unfaulted run
    (counted by killing it at ever later passes, doubling, then halving the gap)."""
    def passes(step, slot):
        folder = os.path.join(slot, "db")
        mine = [os.path.join(folder, "N.dta") if a == first.db else a for a in command]

        def kills(k):
            first.restore(fresh(folder))
            outcome = killed_at(sweeper, "seam " + step, k, mine)
            if outcome not in ("killed", "ended"):
                raise SystemExit("%s killed at %s %d %s" % (command[0], step, k, outcome))
            return outcome == "killed"

        passed, beyond = 0, 1
        while kills(beyond):
            passed, beyond = beyond, beyond * 2
        while beyond - passed > 1:
            middle = (passed + beyond) // 2
            passed, beyond = (middle, beyond) if kills(middle) else (passed, middle)
        return passed

    counts = in_slots(jobs, first.base, SEAM_STEPS, passes)
    return [(step, k) for step, n in zip(SEAM_STEPS, counts) for k in range(1, n + 1)]


def copied_midway_sweep(sweeper, folders, added, jobs, every):
    """Family C: prints its table; returns the number of faults."""
    first = FirstDatabase(sweeper, "damage-copied", folders["A"], WORDS)
    command = ["add", first.db, added]
    answers_new = first.after(*command)
    rebuild = rebuilder(sweeper, folders["B"], first.after("build", folders["B"], first.db))
    points = pause_points(sweeper, first, command, jobs)
    tasks = [("paused", step, k) for step, k in spread_in_steps(points, every)] + \
            [("put back", ext, 0) for ext in MEMBERS if "N." + ext in first.members]

    def one(task, slot):
        """(row, outcome, where) of the copy taken at the task's pause, with the add's final stamp (and, to put
        back, one member as it was before the add)."""
        kind, what, k = task
        folder = os.path.join(slot, "db")
        first.restore(fresh(folder))
        where = "%s:%d" % (what, k) if kind == "paused" else "delete:1"
        row = "paused at a %s" % what if kind == "paused" else "at the deletion, N.%s from before the add" % what
        at = "copied while the add was paused at %s" % where.replace(":", " ")
        taken = paused_add(sweeper, folder, added, where)
        if isinstance(taken, str):
            return row, "fault: " + taken, at
        journal, copy = taken
        shutil.copy2(os.path.join(folder, STAMP), os.path.join(copy, STAMP))
        if kind == "put back":
            shutil.copy2(os.path.join(first.saved, "N." + what), os.path.join(copy, "N." + what))
            at += ", N.%s put back as before the add" % what
        wholes = (Whole("old db", first.members, journal_states(journal)[0] if journal else None, first.answers),
                  Whole("new db", members(folder), stamp_state(folder), answers_new))
        outcome, read = judge(sweeper, copy, ".N.add", wholes, rebuild)
        return row, outcome, "%s, the final stamp put in: %s" % (at, read)

    rows = collections.OrderedDict()
    examples = tally(rows, in_slots(jobs, first.base, tasks, one))
    passes = collections.Counter(step for step, _ in points)
    return print_table("10C. a copy of the database taken while an add was paused at a step (n: its passes), given "
                       "the add's final stamp, then a lookup and a check (old db: the members as before the add, "
                       "the stamp at the state before it where the copy had the journal; new db: as the add left "
                       "them, the final stamp; refused, then rebuilt: a reason, the journal and the members kept, "
                       "then a build of B sound)",
                       [("%s (%d)" % (row, passes[row.removeprefix("paused at a ")]) if row.startswith("paused")
                         else row, counts) for row, counts in rows.items()],
                       first="copy taken", columns=("refused, then rebuilt", "old db", "new db"), examples=examples)


def damage_sweep(sweeper, folders, added, jobs, every=1):
    """Sweep 10, its three families: prints their tables; returns the number of faults."""
    return lost_member_sweep(sweeper, folders, jobs, every) \
        + stale_bytes_sweep(sweeper, folders, added, jobs, every) \
        + copied_midway_sweep(sweeper, folders, added, jobs, every)
