# What bench/fault-sweep's sweeps share: running qiv-bench (alone, under
# strace's fault injection or with its fault seam), saving and restoring
# databases, reading their member files and hit lists, the test folders and
# the tables.
import collections
import concurrent.futures
import os
import queue
import shutil
import struct
import subprocess
import tempfile
import time

TIMEOUT = 120  # seconds for one program; a run that takes longer hangs
# The stamp's name in the folder of a database N: the one place the sweeps name it. It travels with the
# members as a visible file, but is no member.
STAMP = "N.stamp"


class Run:
    def __init__(self, completed):
        self.code = completed.returncode
        self.out = completed.stdout
        self.err = completed.stderr


def run(command):
    try:
        return Run(subprocess.run(command, capture_output=True, text=True, errors="replace", timeout=TIMEOUT))
    except subprocess.TimeoutExpired:
        return None


class Sweeper:
    def __init__(self, bench, work, most):
        self.bench = bench
        self.work = work
        self.most = most
        self.faults = 0

    def qiv(self, *arguments):
        return run([self.bench, *arguments])

    def qiv_failing(self, seam, *arguments):
        """qiv-bench with its fault seam (bench/fault_seam.h) set to seam."""
        try:
            completed = subprocess.run([self.bench, *arguments], capture_output=True, text=True, errors="replace",
                                       timeout=TIMEOUT, env=dict(os.environ, QIV_BENCH_FAULT=seam))
        except subprocess.TimeoutExpired:
            return None
        return Run(completed)

    def strace(self, calls, action, when, *arguments):
        """qiv-bench with the calls of calls that when names ("k": the k-th of each thread, "k+": the k-th
        and every later one) failed or killed."""
        # A signal is not delivered through --seccomp-bpf's filter (strace 6.1), an error is.
        fast = [] if action.startswith("signal") else ["--seccomp-bpf"]
        return run(["strace", "-f", *fast, "-o", "/dev/null", "-e", "trace=" + calls,
                    "-e", "inject=%s:%s:when=%s" % (calls, action, when), self.bench, *arguments])

    def strace_with_seam(self, calls, action, when, seam, *arguments):
        """strace's fault and qiv-bench's fault seam (bench/fault_seam.h) in one run."""
        try:
            completed = subprocess.run(
                ["strace", "-f", "--seccomp-bpf", "-o", "/dev/null", "-e", "trace=" + calls,
                 "-e", "inject=%s:%s:when=%s" % (calls, action, when), self.bench, *arguments],
                capture_output=True, text=True, errors="replace", timeout=TIMEOUT,
                env=dict(os.environ, QIV_BENCH_FAULT=seam))
        except subprocess.TimeoutExpired:
            return None
        return Run(completed)

    def seam_steps(self, step, prepare, *arguments):
        """How many times an unfaulted run passes the seam's step (counted by failing ever later ones)."""
        for k in range(1, 10000):
            prepare()
            r = self.qiv_failing("fail:%s:%d" % (step, k), *arguments)
            if r is not None and r.code == 0:
                prepare()
                return k - 1
        return 0

    def most_calls(self, calls, prepare, *arguments):
        """The most calls of calls that one thread made in an unfaulted run."""
        prepare()
        handle, log = tempfile.mkstemp(suffix=".trace", dir=self.work)  # sweeps may count in several threads
        os.close(handle)
        subprocess.run(["strace", "-f", "-o", log, "-e", "trace=" + calls, self.bench, *arguments],
                       capture_output=True, timeout=TIMEOUT)
        per_thread = collections.Counter()
        with open(log, errors="replace") as lines:
            for line in lines:
                if "resumed>" in line or "+++" in line or "---" in line:
                    continue
                per_thread[line.split(" ", 1)[0]] += 1
        os.remove(log)
        most = max(per_thread.values(), default=0)
        return min(most, self.most) if self.most else most

    def answers(self, db_path, words):
        """The documents each word finds, or a failure text."""
        found = []
        for word in words:
            r = self.qiv("lookup", db_path, word)
            if r is None or r.code != 0:
                return "lookup of %s %s" % (word, "hung" if r is None else "failed: " + first_line(r.err))
            found.append(hit_paths(r.out))
        return tuple(found)

    def unsound(self, db_path):
        """What qiv-bench check finds wrong with the database, or nothing."""
        r = self.qiv("check", db_path)
        if r is None:
            return "the check hung"
        if r.code != 0:
            return "the check finds: " + " ".join(l for l in r.out.splitlines() if l.startswith("error"))[:200]
        return ""

    # The databases: a fresh copy of a saved one for every run.
    def save(self, db_folder, name):
        saved = os.path.join(self.work, "saved", name)
        shutil.rmtree(saved, ignore_errors=True)
        shutil.copytree(db_folder, saved, symlinks=True)
        return saved

    def restore(self, saved, db_folder):
        shutil.rmtree(db_folder, ignore_errors=True)
        shutil.copytree(saved, db_folder, symlinks=True)


# The steps at which the moved and the flip-and-cut sweeps kill an add or a
# build: the fault seam's, and for renames strace's (the seam passes only an
# install's renames of members, not those that put a journal, a marker or a
# stamp in place). An add killed at its commit has its members whole and
# synced, not yet done; one killed at its deletion is done, its journal left.
KILL_STEPS = ("write", "sync", "commit", "rename", "delete")

# The system calls strace kills at for a step the seam does not pass. A step
# spelled "seam rename" is the seam's own: an install's renames of members
# and of its stamp, where strace's are every rename of the program.
STRACE_STEPS = {"rename": "rename,renameat,renameat2", "unlink": "unlink,unlinkat"}

# The steps at which the history and damage sweeps kill an add.
ADD_STEPS = ("write", "sync", "commit", "delete", "rename", "unlink")


def killed_at(sweeper, step, k, command):
    """Runs qiv-bench with command (its arguments) killed at the k-th pass of step: "killed", "ended" (it
    never got there), or what it did instead."""
    if step in STRACE_STEPS:
        r = sweeper.strace(STRACE_STEPS[step], "signal=KILL", str(k), *command)
        killed = r is not None and r.code < 0
    else:
        r = sweeper.qiv_failing("exit:%s:%d" % (step.removeprefix("seam "), k), *command)
        killed = r is not None and r.code == 9  # the seam's exit
    if killed:
        return "killed"
    if r is not None and r.code == 0:
        return "ended"
    return "hung" if r is None else "exits %d: %s" % (r.code, first_line(r.err))


def kill_points(sweeper, first, command, steps=ADD_STEPS, left=None):
    """[(step, k)] of each kill of command at the k-th pass of a step, up to the run that ends well; with
    left, only the kills after which that file (a companion's name) is there."""
    points = []
    for step in steps:
        for k in range(1, 10000):
            first.restore()
            outcome = killed_at(sweeper, step, k, command)
            if outcome == "ended":
                break
            if outcome != "killed":
                raise SystemExit("%s killed at %s %d %s" % (command[0], step, k, outcome))
            if left is None or os.path.exists(os.path.join(first.folder, left)):
                points.append((step, k))
    return points


def spread(points, every):
    """Every every-th of points, the first and the last among them: what make test runs of a long sweep."""
    if every <= 1 or len(points) <= 2:
        return points
    return [p for i, p in enumerate(points) if i % every == 0 or i == len(points) - 1]


def in_slots(jobs, base, tasks, one):
    """Runs one(task, slot folder) for each task, jobs at a time, each in a folder of its own; the results in
    the tasks' order."""
    slots = queue.Queue()
    for n in range(jobs):
        slot = os.path.join(base, "slot-%d" % n)
        os.makedirs(slot, exist_ok=True)
        slots.put(slot)

    def run(task):
        slot = slots.get()
        try:
            return one(task, slot)
        finally:
            slots.put(slot)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(run, tasks))


def fresh(folder):
    """folder, with nothing there: what a copy into it needs."""
    shutil.rmtree(folder, ignore_errors=True)
    return folder


def read_journal(folder):
    """The bytes of the add journal in folder, or None where there is none."""
    path = os.path.join(folder, ".N.add")
    if not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        return f.read()


def paused_add(sweeper, folder, document, where="delete:1"):
    """Adds document to the database at folder, paused at where (STEP:K of the fault seam; by default the
    journal's deletion, the add done): the journal's bytes and a cp -a copy of the folder taken then (folder
    with -paused after it), or a failure text."""
    rendezvous = fresh(folder + "-rendezvous")
    os.makedirs(rendezvous)
    snapshot = fresh(folder + "-paused")
    env = dict(os.environ, QIV_BENCH_FAULT="pause:" + where, QIV_BENCH_RENDEZVOUS=rendezvous)
    add = subprocess.Popen([sweeper.bench, "add", os.path.join(folder, "N.dta"), document], env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        deadline = time.monotonic() + 60
        while not os.path.exists(os.path.join(rendezvous, "reached")):
            if add.poll() is not None or time.monotonic() > deadline:
                return "the add did not pause at " + where
            time.sleep(0.01)
        journal = read_journal(folder)
        subprocess.run(["cp", "-a", folder, snapshot], check=True)
        open(os.path.join(rendezvous, "go"), "w").close()
        _, err = add.communicate(timeout=60)
        if add.returncode != 0:
            return "the add failed: " + first_line(err)
    finally:
        if add.poll() is None:
            add.kill()
            add.wait()
    return journal, snapshot


def due_after_add(db_folder, old_members):
    """What the next reader must make of an add a kill left in db_folder: "new db" once the add was done (its
    journal gone and the members changed, or the stamp at the state the journal names done), else "old db"."""
    journal = os.path.join(db_folder, ".N.add")
    if not os.path.isfile(journal):
        return "old db" if members(db_folder) == old_members else "new db"
    with open(journal, "rb") as f:
        header = f.read(48)
    with open(os.path.join(db_folder, STAMP), "rb") as f:
        stamp = f.read(32)
    return "new db" if header[:8] in (b"QIVADD5\n", b"QIVADD6\n") and stamp[24:32] == header[40:48] else "old db"


def holds_whole_add(db_folder, journal):
    """Whether the members in db_folder hold every record the add journal (its bytes, of today's form) names
    as the add wrote it, each member as long as the add leaves it."""
    if journal[:8] != b"QIVADD6\n":
        return False
    names = ("N.dta", "N.wrd", "N.pth", "N.DNF")
    after = struct.unpack_from("<4q", journal, 88)
    files = {}
    for name, length in zip(names, after):
        path = os.path.join(db_folder, name)
        files[name] = open(path, "rb").read() if os.path.isfile(path) else b""
        if len(files[name]) != length:
            return False
    (count,) = struct.unpack_from("<I", journal, 120)
    at = 124
    for _ in range(count):
        member, offset, old, new = struct.unpack_from("<BqII", journal, at)
        at += 17 + old
        if files[names[member]][offset:offset + new] != journal[at:at + new]:
            return False
        at += new
    return True


def database_bytes(db_folder):
    """The member files and the stamp of the database in db_folder, and their bytes."""
    out = members(db_folder)
    stamp = os.path.join(db_folder, STAMP)
    if os.path.isfile(stamp):
        with open(stamp, "rb") as f:
            out[STAMP] = f.read()
    return out


def differing(seen, wanted):
    """The names of the files that differ between two database_bytes."""
    return ",".join(sorted(n for n in set(seen) | set(wanted) if seen.get(n) != wanted.get(n)))


class FirstDatabase:
    """A database of the folder A in a folder of its own below the work folder, saved so that each run can
    start from it."""

    def __init__(self, sweeper, name, folder_a, words):
        self.sweeper = sweeper
        self.words = words
        self.base = os.path.join(sweeper.work, name)
        shutil.rmtree(self.base, ignore_errors=True)
        self.folder = os.path.join(self.base, "db")
        self.db = os.path.join(self.folder, "N.dta")
        os.makedirs(self.folder)
        first = sweeper.qiv("build", folder_a, self.db)
        if first is None or first.code != 0:
            raise SystemExit("the first build failed: " + (first.err if first else "it hung"))
        self.saved = sweeper.save(self.folder, name + "-A")
        self.members = members(self.folder)
        self.answers = self.after("lookup", self.db, words[0])

    def restore(self, folder=None):
        self.sweeper.restore(self.saved, folder or self.folder)

    def after(self, *command):
        """What the words find after command (its arguments) ran over the database and ended well."""
        self.restore()
        r = self.sweeper.qiv(*command)
        if r is None or r.code != 0:
            raise SystemExit("an unfaulted %s failed" % command[0])
        return self.sweeper.answers(self.db, self.words)


def whens(onwards, most):
    """The when= expressions of a sweep: each call alone, or each call and every later one."""
    return ["%d%s" % (k, "+" if onwards else "") for k in range(1, most + 2)]


def members(db_folder):
    """The member files of the database in db_folder and their bytes (the stamp and hidden companions left out)."""
    out = {}
    for name in sorted(os.listdir(db_folder)):
        path = os.path.join(db_folder, name)
        if not name.startswith(".") and name != STAMP and os.path.isfile(path):
            with open(path, "rb") as f:
                out[name] = f.read()
    return out


def hit_paths(output):
    """The documents of a hit list line "path;number|..."."""
    return frozenset(item.rsplit(";", 1)[0] for item in output.strip().split("|") if item)


def first_line(text):
    text = text.strip().splitlines()
    return text[0][:200] if text else ""


def make_folders(work):
    folders = {side: os.path.join(work, side) for side in ("A", "B")}
    for side, folder in folders.items():
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        # B is smaller than A, with fewer words: what is left of A's
        # database, replayed over B's, could not pass for it.
        own, documents = ("alphaword", 6) if side == "A" else ("betaword", 3)
        for n in range(1, documents + 1):
            with open(os.path.join(folder, "doc%d.txt" % n), "w") as f:
                for k in range(n % 3 + 3):
                    if side == "A":
                        f.write("harbour ledger %s column receipt entry%d tide%d lantern%d\n" % (own, n, k, n % 4))
                    else:
                        f.write("harbour %s quay%d\n" % (own, n))
    added = os.path.join(work, "added.txt")
    with open(added, "w") as f:
        f.write("harbour addedword beacon compass harbour lantern1 addedword\n")
    return folders, added


def print_table(title, rows, first="calls", columns=(), examples=None):
    """rows: [(calls, Counter of outcome kinds)]; a kind starting with "fault" is a fault. columns: the kinds
    shown first, in that order, each counting the kinds that start with it (a fault among them too).
    examples: for a fault kind, one run of it told whole (where it was, what was read), shown below it.
    Returns the number of faults."""
    kinds = list(columns)
    for _, counts in rows:
        for kind in counts:
            short = "fault" if kind.startswith("fault") else kind
            if short not in kinds and short != "fault" and not any(kind.startswith(c) for c in columns):
                kinds.append(short)
    print(title)
    header = [first, "runs"] + kinds + ["faults"]
    table = []
    faults = collections.Counter()
    for calls, counts in rows:
        bad = sum(n for kind, n in counts.items() if kind.startswith("fault"))
        faults.update({kind: n for kind, n in counts.items() if kind.startswith("fault")})
        table.append([calls, sum(counts.values())]
                     + [sum(n for k, n in counts.items() if k == kind or kind in columns and k.startswith(kind))
                        for kind in kinds] + [bad])
    widths = [max(len(str(row[i])) for row in [header] + table) for i in range(len(header))]
    for row in [header] + table:
        print("  " + "  ".join(str(cell).rjust(width) if i else str(cell).ljust(width)
                               for i, (cell, width) in enumerate(zip(row, widths))))
    for kind, n in faults.most_common(12):
        print("  %4d x %s" % (n, kind))
        if examples and kind in examples:
            print("         e.g. " + examples[kind])
    return sum(faults.values())

