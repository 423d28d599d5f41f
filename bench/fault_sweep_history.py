# The history sweeps of bench/fault-sweep: an add killed at each of its
# steps (the fault seam's write, sync, commit and deletion; strace's kills at
# its renames and unlinks), then
#   8. a lookup cut short at each step of the undo it does (the seam's sync,
#      write and deletion steps, k = 1, 2, ... until it runs through; a kill
#      at each pwrite64, ftruncate, rename and unlink; EIO and ENOSPC at each
#      pwrite64 and ftruncate), then a plain lookup: it must exit 0 with the
#      member files and the stamp byte for byte as before the add (as the
#      kill left them once the add was done), no journal left, and sound;
#      a failed undo over members that already hold the old bytes may be
#      read as they are, the reason said and the journal left to the next;
#   9. what a copy carries over the folder: a backup copied (cp -a) before
#      the kill, that committed an add of its own, copied back with
#      cp -a backup/. N/ (restore), or the killed add's folder refreshed from
#      a copy that committed the same document (cp -a src/. bak/), or the
#      visible files alone of a copy (cp copy/* N/, which carries its
#      stamp) that committed a smaller document sharing an old word, the
#      very same document, or that is an add behind: the next lookup must
#      read the copy's database byte for byte, set the dead add's journal
#      aside (and say so) and exit 0, and a later add then leave it sound,
#      its lookups the copy's; and a finished add's own
#      journal, copied while the add waited at its deletion, put back after
#      it or after a later add (kept, journal deleted, nothing set aside: the
#      stamp has had the add's finished state), or with the whole folder
#      copied then (a backup restored).
# Each kill is done anew in a folder of its own; the runs go J at a time.
import collections
import glob
import os
import shutil
import subprocess

from fault_sweep_common import ADD_STEPS, STAMP, FirstDatabase, database_bytes, differing, due_after_add, first_line, \
    fresh, hit_paths, holds_whole_add, in_slots, kill_points, killed_at, members, paused_add, print_table, \
    read_journal, spread, whens
from fault_sweep_flip import make_documents

WORDS = ("harbour", "addedword", "ledger", "zephyrword")
UNDO_CUTS = (("seam exits", [("seam", step) for step in ("sync", "write", "delete")]),
             ("kills", [("signal=KILL", calls) for calls in ("pwrite64", "ftruncate", "rename,renameat,renameat2",
                                                             "unlink,unlinkat")]),
             ("EIO", [("error=EIO", calls) for calls in ("pwrite64", "ftruncate")]),
             ("ENOSPC", [("error=ENOSPC", calls) for calls in ("pwrite64", "ftruncate")]))


def set_aside(folder):
    return glob.glob(os.path.join(glob.escape(folder), ".N.add.set-aside-*"))


def whole(sweeper, folder, wanted, answers, aside=0):
    """What is wrong with the database at folder, judged byte for byte against wanted (database_bytes, or
    members alone when wanted has no stamp) and by its answers, with no journal left and aside journals set
    aside; or nothing."""
    db = os.path.join(folder, "N.dta")
    if os.path.exists(os.path.join(folder, ".N.add")):
        return "the journal is still there"
    if len(set_aside(folder)) != aside:
        return "%d journals set aside where %d were due" % (len(set_aside(folder)), aside)
    now = database_bytes(folder) if STAMP in wanted else members(folder)
    if now != wanted:
        return differing(now, wanted) + " differ"
    seen = sweeper.answers(db, WORDS)
    if isinstance(seen, str):
        return seen.replace(folder, "DB")
    if seen != answers:
        return "the lookups answer otherwise"
    return sweeper.unsound(db)


def undo_cut_sweep(sweeper, folders, added, jobs):
    """Sweep 8: prints the table; returns the number of faults."""
    first = FirstDatabase(sweeper, "undo-cut", folders["A"], WORDS)
    command = ["add", first.db, added]
    old = (database_bytes(first.saved), first.answers)
    new_answers = first.after(*command)
    points = kill_points(sweeper, first, command)

    def one(point, slot):
        """[(cut family, outcome)] of every cut of the lookups after an add killed at point, or None when it
        left no journal to undo."""
        step, k = point
        folder = os.path.join(slot, "db")
        db = os.path.join(folder, "N.dta")
        first.restore(fresh(folder))
        if killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) != "killed":
            return [("", "fault: the add was not killed at %s %d this time" % (step, k))]
        if not os.path.exists(os.path.join(folder, ".N.add")):
            return None
        due = due_after_add(folder, first.members)
        wanted, answers = old if due == "old db" else (database_bytes(folder), new_answers)
        done = "undone" if due == "old db" else "add kept"
        killed = os.path.join(slot, "killed")
        shutil.copytree(folder, fresh(killed), symlinks=True)

        def again():
            shutil.copytree(killed, fresh(folder), symlinks=True)

        lookup = ("lookup", db, WORDS[0])
        outcomes = []
        for family, cuts in UNDO_CUTS:
            for action, calls in cuts:
                ks = whens(False, sweeper.most_calls(calls, again, *lookup)) if action.startswith("error") \
                    else ("%d" % n for n in range(1, 10000))
                for when in ks:
                    again()
                    if action == "seam":
                        r = sweeper.qiv_failing("exit:%s:%s" % (calls, when), *lookup)
                        cut = r is not None and r.code == 9
                    else:
                        r = sweeper.strace(calls, action, when, *lookup)
                        cut = r is not None and (r.code < 0 if action.startswith("signal") else r.code == 1)
                    # Where it was, to do it again: the lookup's cut, after the add's kill.
                    where = " (%s %s %s, the add killed at %s %d)" % (action, calls.split(",")[0], when, step, k)
                    if r is None:
                        outcomes.append((family, "fault: the cut lookup hung" + where))
                        break
                    if r.code == 0 and action.startswith("error") and os.path.exists(os.path.join(folder, ".N.add")):
                        # The undo failed over members that already hold what it was to put back: the
                        # lookup may read them as they are, saying what it could not remove, and the next
                        # one must finish the undo.
                        if "read as it is" not in r.err:
                            outcomes.append((family, "fault: a lookup exits 0 with the journal there and gives "
                                             "no reason" + where))
                        elif hit_paths(r.out) != answers[0]:
                            outcomes.append((family, "fault: a lookup read beside the journal answers otherwise"
                                             + where))
                        else:
                            after = sweeper.qiv(*lookup)
                            why = whole(sweeper, folder, wanted, answers) if after is not None and after.code == 0 \
                                else "the next lookup %s" % ("hung" if after is None else "exits %d" % after.code)
                            outcomes.append((family, "fault: after a lookup read beside it, " + why + where if why
                                             else "failed, read as it was"))
                        continue
                    if r.code == 0:
                        why = whole(sweeper, folder, wanted, answers)
                        outcomes.append((family, "fault: a lookup ran through, but " + why + where if why
                                         else "ran through"))
                        if not action.startswith("error"):
                            break
                        continue
                    if not cut:
                        outcomes.append((family, "fault: the cut lookup exits %d: %s%s"
                                         % (r.code, first_line(r.err).replace(folder, "DB"), where)))
                        break
                    if action.startswith("error") and not r.err.strip():
                        outcomes.append((family, "fault: the failed lookup gives no reason" + where))
                    after = sweeper.qiv(*lookup)
                    if after is None or after.code != 0:
                        outcomes.append((family, "fault: the next lookup %s" % (
                            "hung" if after is None
                            else "exits %d: %s" % (after.code, first_line(after.err).replace(folder, "DB"))) + where))
                    elif (why := whole(sweeper, folder, wanted, answers)):
                        outcomes.append((family, "fault: after a cut undo, " + why + where))
                    else:
                        outcomes.append((family, "%s, then %s" % ("failed" if action.startswith("error") else "cut",
                                                                  done)))
        return outcomes

    results = in_slots(jobs, first.base, points, one)
    table = collections.OrderedDict()
    left = collections.Counter()
    for (step, _), outcomes in zip(points, results):
        if outcomes is None:
            continue
        left[step] += 1
        for family, outcome in outcomes:
            for name, _ in UNDO_CUTS:
                table.setdefault((step, name), collections.Counter())
            table[(step, family or UNDO_CUTS[0][0])][outcome] += 1
    rows = [("add killed at a %s (%d), %s" % (step, left[step], family), counts)
            for (step, family), counts in table.items()]
    rows += full_history_rows(sweeper, folders, added, jobs)
    return print_table("8. an add killed at a step (n: the kills that left a journal), then a lookup cut at each "
                       "step of its undo, then a plain lookup (undone: the members and the stamp byte for byte as "
                       "before the add; add kept: as the done add left them; read as it was: the undo failed over "
                       "members already as before, which the lookup read, saying so, and the next one finished it; "
                       "ran through: the cut came after the "
                       "lookup's last such step; history full: 64 adds before the killed one, the undo not cut)",
                       rows, first="add killed, undo cut by", columns=("cut, then undone", "cut, then add kept",
                                                                       "failed, then undone", "failed, then add kept",
                                                                       "failed, read as it was", "ran through"))


def full_history_rows(sweeper, folders, added, jobs):
    """The rows of adds killed over a database whose stamp's history is full (64 adds before), each then
    undone by a plain lookup: the id the add's count wrote over must come back with the rest."""
    worn = FirstDatabase(sweeper, "undo-worn", folders["A"], WORDS)
    filler = os.path.join(sweeper.work, "filler.txt")
    with open(filler, "w") as f:
        f.write("harbour fillerword\n")
    for _ in range(64):
        r = sweeper.qiv("add", worn.db, filler)
        if r is None or r.code != 0:
            raise SystemExit("an add to fill the stamp's history failed")
    worn.saved = sweeper.save(worn.folder, "undo-worn-64")
    worn.members = members(worn.folder)
    worn.answers = sweeper.answers(worn.db, WORDS)
    command = ["add", worn.db, added]
    old = (database_bytes(worn.saved), worn.answers)
    new_answers = worn.after(*command)
    points = kill_points(sweeper, worn, command)

    def one(point, slot):
        step, k = point
        folder = os.path.join(slot, "db")
        db = os.path.join(folder, "N.dta")
        worn.restore(fresh(folder))
        if killed_at(sweeper, step, k, [db if a == worn.db else a for a in command]) != "killed":
            return "fault: the add was not killed at %s %d this time" % (step, k)
        if not os.path.exists(os.path.join(folder, ".N.add")):
            return None
        due = due_after_add(folder, worn.members)
        wanted, answers = old if due == "old db" else (database_bytes(folder), new_answers)
        r = sweeper.qiv("lookup", db, WORDS[0])
        if r is None or r.code != 0:
            return "fault: the next lookup %s (the add killed at %s %d)" % (
                "hung" if r is None else "exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB")), step, k)
        if (why := whole(sweeper, folder, wanted, answers)):
            return "fault: over a full history, %s (the add killed at %s %d)" % (why, step, k)
        return "plain lookup, " + ("undone" if due == "old db" else "add kept")

    table = collections.OrderedDict((step, collections.Counter()) for step in ADD_STEPS)
    for (step, _), outcome in zip(points, in_slots(jobs, worn.base, points, one)):
        if outcome is not None:
            table[step][outcome] += 1
    return [("history full, add killed at a %s" % step, counts) for step, counts in table.items()]


def copy_into(source, target):
    """cp -a source/. target/: every file of source over target's, target's others left."""
    subprocess.run(["cp", "-a", source + "/.", target + "/"], check=True)


def judge_carried(sweeper, r, folder, wanted, answers, journal, outcome):
    """The lookup r over what a copy left at folder: exit 0, the database wanted byte for byte, and journal
    (the bytes a copy left beside it, or None) set aside and named."""
    if r is None:
        return "fault: the lookup hung"
    if r.code != 0:
        return "fault: the lookup exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB"))
    aside = set_aside(folder)
    if journal is not None and len(aside) == 1:
        with open(aside[0], "rb") as f:
            if f.read() != journal:
                return "fault: what was set aside is not the journal that was there"
        if os.path.basename(aside[0]) not in r.err:
            return "fault: the lookup does not say where it set the journal aside"
    if (why := whole(sweeper, folder, wanted, answers, aside=0 if journal is None else 1)):
        return "fault: " + why
    return outcome if journal is not None or "set aside" not in outcome else "copy's db, no journal to set aside"


def visible_into(source, target):
    """cp source/* target/: the visible files alone, as a file manager that hides dot files copies them."""
    names = [os.path.join(source, n) for n in sorted(os.listdir(source)) if not n.startswith(".")]
    subprocess.run(["cp", *names, target + "/"], check=True)


def carried_sweep(sweeper, folders, added, jobs, every=1):
    """Sweep 9: prints the table; returns the number of faults."""
    documents = [path for _, path in make_documents(sweeper.work, added)[:2]]
    other = documents[1]
    first = FirstDatabase(sweeper, "carried", folders["A"], WORDS)
    command = ["add", first.db, added]
    with_added = first.after(*command)
    with_other = first.after("add", first.db, other)
    points = spread(kill_points(sweeper, first, command), every)
    set_aside_outcome = "copy's db, journal set aside"
    small = os.path.join(sweeper.work, "carried-small.txt")
    later = os.path.join(sweeper.work, "carried-later.txt")
    for path, text in ((small, "harbour skiffword\n"), (later, "quayword tidewayword quayword\n")):
        with open(path, "w") as f:
            f.write(text)

    def kill(folder, step, k):
        first.restore(fresh(folder))
        db = os.path.join(folder, "N.dta")
        return killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) == "killed"

    def committed(folder, document):
        r = sweeper.qiv("add", os.path.join(folder, "N.dta"), document)
        return r is not None and r.code == 0

    def put_back(kind, copy, document, folder, db, step, k, expected, how=copy_into):
        """The folder of an add killed at step k, overwritten by copy (how: cp -a, or the visible files alone),
        which committed document; what a lookup then did."""
        if not committed(copy, document):
            return kind, "fault: the copy's add failed"
        if not kill(folder, step, k):
            return kind, "fault: the add was not killed this time"
        journal = read_journal(folder)
        how(copy, folder)
        wanted = database_bytes(copy) if how is copy_into else members(copy)
        return kind, judge_carried(sweeper, sweeper.qiv("lookup", db, WORDS[0]), folder, wanted, expected,
                                   journal, set_aside_outcome)

    def visible_copy(kind, behind, document, folder, backup, db, step, k):
        """A copy of the folder taken before the kill, put back by its visible files alone, which carry its
        stamp: one that committed document, or (behind) one the folder's own add of other left a write behind.
        The lookup must read the copy byte for byte, the dead add's journal set aside; then a later add of a
        document without the first word must leave a sound database whose lookup of it is the copy's."""
        first.restore(fresh(folder))
        subprocess.run(["cp", "-a", folder, fresh(backup)], check=True)
        if not committed(folder if behind else backup, other if behind else document):
            return kind, "fault: the copy's add failed"
        if killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) != "killed":
            return kind, "fault: the add was not killed this time"
        journal = read_journal(folder)
        copy_db = os.path.join(backup, "N.dta")
        wanted, answers = database_bytes(backup), sweeper.answers(copy_db, WORDS)
        visible_into(backup, folder)
        outcome = judge_carried(sweeper, sweeper.qiv("lookup", db, WORDS[0]), folder, wanted, answers, journal,
                                set_aside_outcome)
        if outcome.startswith("fault"):
            return kind, outcome
        if not committed(folder, later):
            return kind, "fault: the later add failed"
        if (why := sweeper.unsound(db)):
            return kind, "fault: after a later add " + why
        seen = sweeper.answers(db, WORDS[:1])
        if isinstance(seen, str) or seen[0] != answers[0]:
            return kind, "fault: after a later add the lookup of %s is not the copy's" % WORDS[0]
        return kind, outcome

    def stamp_removed(folder, db, step, k):
        """The folder of an add killed at step k, its stamp then deleted (or taken by a power cut): with no
        stamp to speak for the members, what they hold decides. Where they hold part of the add the lookup must
        take it back, the members byte for byte as before it; where they hold all of it, it is the finished
        add, kept as the kill left it. Either way the database has a stamp again."""
        if not kill(folder, step, k):
            return "stamp removed", "fault: the add was not killed this time"
        journal = read_journal(folder)
        if journal is None:
            return "stamp removed", "no journal left"
        kept = holds_whole_add(folder, journal)
        wanted, answers = (members(folder), with_added) if kept else (first.members, first.answers)
        os.remove(os.path.join(folder, STAMP))
        r = sweeper.qiv("lookup", db, WORDS[0])
        if r is None or r.code != 0:
            return "stamp removed", "fault: the lookup " + (
                "hung" if r is None else "exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB")))
        if (why := whole(sweeper, folder, wanted, answers)):
            return "stamp removed", "fault: " + why
        if not os.path.isfile(os.path.join(folder, STAMP)):
            return "stamp removed", "fault: no stamp after the lookup"
        return "stamp removed", "add kept, journal deleted" if kept else "undone"

    def visible_elsewhere(folder, step, k):
        """The visible files of the folder of an add killed at step k copied elsewhere, as a file manager or
        a backup tool that skips hidden files copies them: the journal stays behind. The lookup there must read
        the database the add was due to leave (before it, or after it once done), its members byte for byte,
        or refuse them as a half add whose record did not come along, writing nothing."""
        kind = "visible files copied elsewhere"
        if not kill(folder, step, k):
            return kind, "fault: the add was not killed this time"
        due = due_after_add(folder, first.members)
        elsewhere = fresh(folder + "-elsewhere")
        os.makedirs(elsewhere)
        visible_into(folder, elsewhere)
        copied = members(elsewhere)
        r = sweeper.qiv("lookup", os.path.join(elsewhere, "N.dta"), WORDS[0])
        if r is None:
            return kind, "fault: the lookup hung"
        if r.code == 0:
            wanted, answers = (copied, with_added) if due == "new db" else (first.members, first.answers)
            why = whole(sweeper, elsewhere, wanted, answers)
            return kind, "fault: read, but " + why if why else "read, the database %s the add" % (
                "after" if due == "new db" else "before")
        if copied == first.members:
            return kind, "fault: the database before the add refused: " + first_line(r.err)
        if r.code != 1 or "an add was under way" not in r.err:
            return kind, "fault: the lookup exits %d: %s" % (r.code, first_line(r.err).replace(elsewhere, "DB"))
        if members(elsewhere) != copied:
            return kind, "fault: the refused files were written"
        return kind, "refused: a half add"

    def one(point, slot):
        step, k = point
        folder, backup, src = (os.path.join(slot, name) for name in ("db", "backup", "src"))
        db = os.path.join(folder, "N.dta")
        # A backup taken before the kill, which then committed an add of its own, copied back over the folder.
        first.restore(fresh(folder))
        subprocess.run(["cp", "-a", folder, fresh(backup)], check=True)
        out = [put_back("restore", backup, other, folder, db, step, k, with_other)]
        # The killed add's folder refreshed from a copy that committed the same document.
        first.restore(fresh(src))
        out.append(put_back("refresh", src, added, folder, db, step, k, with_added))
        # A copy's visible files alone put back (they carry its stamp; the journal stays): one that committed a
        # smaller document of its own sharing an old word, one that committed the very same document, and one
        # an add behind the folder.
        out.append(visible_copy("visible, own add", False, small, folder, backup, db, step, k))
        out.append(visible_copy("visible, same document", False, added, folder, backup, db, step, k))
        out.append(visible_copy("visible, an add behind", True, None, folder, backup, db, step, k))
        out.append(stamp_removed(folder, db, step, k))
        out.append(visible_elsewhere(folder, step, k))
        # Where it was, to do it again.
        return [(kind, outcome + (" (the add killed at %s %d)" % (step, k) if outcome.startswith("fault") else ""))
                for kind, outcome in out]

    table = collections.OrderedDict()
    kills = collections.Counter(step for step, _ in points)
    visible = ("visible, own add", "visible, same document", "visible, an add behind")
    for kind in ("restore", "refresh", *visible, "stamp removed", "visible files copied elsewhere"):
        for step in ADD_STEPS:
            table[(kind, step)] = collections.Counter()
    for (step, _), outcomes in zip(points, in_slots(jobs, first.base, points, one)):
        for kind, outcome in outcomes:
            table[(kind, step)][outcome] += 1
    labels = {"restore": "restore over an add killed at a %s", "refresh": "refresh of an add killed at a %s",
              "visible, own add": "the visible files of a copy with a smaller add of its own over an add killed at "
                                  "a %s, then a later add",
              "visible, same document": "the visible files of a copy that added the same document over an add "
                                        "killed at a %s, then a later add",
              "visible, an add behind": "the visible files of a copy an add behind over an add killed at a %s, "
                                        "then a later add",
              "stamp removed": "the stamp removed after an add killed at a %s",
              "visible files copied elsewhere": "the visible files of an add killed at a %s copied elsewhere"}
    rows = [(labels[kind] % step + " (%d)" % kills[step], counts) for (kind, step), counts in table.items()]

    # A finished add's journal brought back: put back after the add, put back after a later add, or with the
    # whole folder as it was while the add waited at its deletion (a backup taken then, restored).
    folder = os.path.join(first.base, "paused", "db")
    db = os.path.join(folder, "N.dta")
    back = collections.OrderedDict((name, collections.Counter()) for name in (
        "a finished add's own journal put back", "a finished add's own journal put back after a later add",
        "a backup taken while the add waited at its deletion, restored"))
    for document in documents:
        for row, counts in back.items():
            first.restore(fresh(folder))
            paused = paused_add(sweeper, folder, document)
            if isinstance(paused, str):
                counts["fault: " + paused] += 1
                continue
            journal, snapshot = paused
            if "later add" in row and not committed(folder, other if document != other else added):
                counts["fault: the later add failed"] += 1
                continue
            wanted, answers = database_bytes(folder), sweeper.answers(db, WORDS)
            if "restored" in row:
                copy_into(snapshot, folder)
            else:
                with open(os.path.join(folder, ".N.add"), "wb") as f:
                    f.write(journal)
            # The stamp has had the add's finished state, after a later add too: the journal is deleted.
            counts[judge_carried(sweeper, sweeper.qiv("lookup", db, WORDS[0]), folder, wanted, answers, None,
                                 "add kept, journal deleted")] += 1
    rows += [("%s (%d documents)" % (row, len(documents)), counts) for row, counts in back.items()]
    rows += install_carried_rows(sweeper, folders, jobs, every)
    rows += restore_cut_rows(sweeper, folders, added, other, jobs, every)
    return print_table("9. a leftover journal carried by a copy, then the next lookup (restore: a backup taken "
                       "before the kill, with an add of its own, copied back by cp -a backup/. N/; refresh: the "
                       "killed add's folder refreshed by cp -a src/. bak/ from a copy that added the same document; "
                       "copy's db: the copied database byte for byte, members and stamp, read with exit 0; "
                       "(n): the kills)",
                       rows, first="what was copied", columns=(set_aside_outcome, "copy's db, no journal to set aside",
                                                               "add kept, journal deleted", "undone",
                                                               "backup's db, marker set aside",
                                                               "read, the database before the add",
                                                               "refused: a half add", "one database read",
                                                               "refused with a reason"))


def install_carried_rows(sweeper, folders, jobs, every):
    """A rebuild of B over the database of A killed at each step after its marker, then a backup of A's
    database that committed an add of its own put back over the folder (cp -a, or its visible files alone):
    the next lookup must read the backup's members byte for byte, exit 0, and set the marker aside."""
    first = FirstDatabase(sweeper, "carried-install", folders["A"], WORDS)
    command = ["build", folders["B"], first.db]
    points = spread(kill_points(sweeper, first, command, ("write", "sync", "rename", "delete"), ".N.install"), every)
    other = os.path.join(sweeper.work, "carried-other.txt")
    with open(other, "w") as f:
        f.write("harbour zephyrword meridian\n")

    def one(point, slot):
        step, k = point
        out = []
        for kind, how in (("cp -a", copy_into), ("visible files", visible_into)):
            folder, backup = os.path.join(slot, "db"), os.path.join(slot, "backup")
            db = os.path.join(folder, "N.dta")
            first.restore(fresh(folder))
            subprocess.run(["cp", "-a", folder, fresh(backup)], check=True)
            r = sweeper.qiv("add", os.path.join(backup, "N.dta"), other)
            if r is None or r.code != 0:
                out.append((kind, "fault: the backup's add failed"))
                continue
            if killed_at(sweeper, step, k, [db if a == first.db else a for a in command]) != "killed" \
                    or not os.path.exists(os.path.join(folder, ".N.install")):
                out.append((kind, "fault: the rebuild was not killed after its marker this time"))
                continue
            how(backup, folder)
            wanted, answers = members(backup), sweeper.answers(os.path.join(backup, "N.dta"), WORDS)
            r = sweeper.qiv("lookup", db, WORDS[0])
            if r is None or r.code != 0:
                out.append((kind, "fault: the lookup %s (killed at %s %d)" % (
                    "hung" if r is None else "exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB")),
                    step, k)))
                continue
            aside = glob.glob(os.path.join(glob.escape(folder), ".N.install.set-aside-*"))
            if os.path.exists(os.path.join(folder, ".N.install")) or len(aside) != 1:
                out.append((kind, "fault: the marker was not set aside once (killed at %s %d)" % (step, k)))
                continue
            why = whole(sweeper, folder, wanted, answers)
            out.append((kind, "fault: %s (killed at %s %d)" % (why, step, k) if why
                        else "backup's db, marker set aside"))
        return out

    table = collections.OrderedDict()
    for kind in ("cp -a", "visible files"):
        for step in ("write", "sync", "rename", "delete"):
            table[(kind, step)] = collections.Counter()
    for (step, _), outcomes in zip(points, in_slots(jobs, first.base, points, one)):
        for kind, outcome in outcomes:
            table[(kind, step)][outcome] += 1
    return [("a backup put back by %s over a rebuild killed after its marker at a %s" % (kind, step), counts)
            for (kind, step), counts in table.items() if counts]


def restore_cut_rows(sweeper, folders, added, other, jobs, every):
    """A backup's visible files (the database of A) put back over the database, cut short after each k of
    them in the order a listing by name, by name backwards or by size gives them: over the database with an
    add of its own, and over an add of that database killed at a spread of its kill points (its journal
    stays). The lookup must read one whole database (the one in place, before the killed add or after it once
    done, or the backup), sound; or refuse with a reason, the journal kept as it was."""
    first = FirstDatabase(sweeper, "restore-cut", folders["A"], WORDS)
    backup = os.path.join(first.base, "backup")
    first.restore(fresh(backup))
    if os.path.exists(os.path.join(backup, ".N.lock")):
        os.remove(os.path.join(backup, ".N.lock"))
    backup_answers = first.answers
    if sweeper.qiv("add", first.db, other) is None:
        raise SystemExit("the original's add hung")
    original = sweeper.save(first.folder, "restore-cut-original")
    original_answers = sweeper.answers(first.db, WORDS)
    first.saved = original
    command = ["add", first.db, added]
    with_added = first.after(*command)
    names = sorted(n for n in os.listdir(backup) if not n.startswith("."))
    orders = {"by name": names, "by name backwards": names[::-1],
              "by size": sorted(names, key=lambda n: (-os.path.getsize(os.path.join(backup, n)), n))}
    points = spread(kill_points(sweeper, first, command), every)

    def judge(folder, journal, answers_allowed):
        db = os.path.join(folder, "N.dta")
        r = sweeper.qiv("lookup", db, WORDS[0])
        if r is None:
            return "fault: the lookup hung"
        if r.code == 0:
            seen = sweeper.answers(db, WORDS)
            if isinstance(seen, str) or seen not in answers_allowed:
                return "fault: read as no one database"
            why = sweeper.unsound(db)
            return "fault: read, but " + why if why else "one database read"
        if r.code != 1 or "build" not in r.err:
            return "fault: the lookup exits %d: %s" % (r.code, first_line(r.err).replace(folder, "DB"))
        if journal is not None and read_journal(folder) != journal:
            return "fault: refused, the journal not kept"
        return "refused with a reason"

    def over(point_and_cut, slot):
        (order, k), point = point_and_cut
        folder = os.path.join(slot, "db")
        sweeper.restore(original, fresh(folder))
        allowed = [original_answers, backup_answers]
        journal = None
        if point is not None:
            step, kill = point
            db = os.path.join(folder, "N.dta")
            if killed_at(sweeper, step, kill, [db if a == first.db else a for a in command]) != "killed":
                return "fault: the add was not killed this time"
            journal = read_journal(folder)
            allowed.append(with_added)
        for name in orders[order][:k]:
            shutil.copy2(os.path.join(backup, name), os.path.join(folder, name))
        outcome = judge(folder, journal, allowed)
        return outcome + ("" if not outcome.startswith("fault") else " (%s, %d files%s)" % (
            order, k, "" if point is None else ", the add killed at %s %d" % point))

    cuts = [((order, k), None) for order in orders for k in range(len(names) + 1)]
    # Over a killed add, each kill point with each k in turn, the order turning with the point.
    kinds = list(orders)
    cuts += [((kinds[i % len(kinds)], k), point) for i, point in enumerate(points) for k in range(len(names) + 1)]
    table = collections.OrderedDict()
    for ((order, _), point), outcome in zip(cuts, in_slots(jobs, first.base, cuts, over)):
        row = "a backup's visible files put back cut short %s, over %s" % (
            order if point is None else "(the order turning)",
            "the database" if point is None else "an add killed at a %s" % point[0])
        table.setdefault(row, collections.Counter())[outcome] += 1
    return list(table.items())
