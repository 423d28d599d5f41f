# The moved sweep of bench/fault-sweep: an add killed at each write, sync,
# rename and deletion step in turn, and a build killed at each step after its
# install marker, through qiv-bench's fault seam (exit:STEP:K; strace for the
# renames); then, before the next reader, the database's folder is
#   left where it was     (to compare with);
#   renumbered in place   each file copied and the copy renamed over it, as a
#                         remount of an exFAT disk gives every file a new
#                         number (and the number one let go to the next);
#   cp -a, cp -r          copied to another folder, times kept or not;
#   mv                    moved to another file system (/dev/shm when it is
#                         another device);
#   exFAT                 left on a real exFAT image (a loop device and
#                         mount.exfat-fuse, as root) that is then remounted:
#                         the kill happens there.
# The next lookups must exit 0 with the database the kill left due, whole
# (the new one once an add was done or a build's marker written, else the
# old one), and qiv-bench check must find it sound: a refusal (a journal or a
# marker called damaged), a mixed answer or the other whole one is a fault.
import collections
import os
import shutil
import subprocess
import tempfile
import time

from fault_sweep_common import KILL_STEPS, FirstDatabase, due_after_add, first_line, killed_at, members, \
    print_table, run

WORDS = ("harbour", "addedword", "betaword")


def copy_plain(source, target):
    """The folder's files copied one by one, with no modes or times (exFAT keeps none)."""
    for root, folders, names in os.walk(source):
        into = os.path.join(target, os.path.relpath(root, source))
        os.makedirs(into, exist_ok=True)
        for name in names:
            shutil.copyfile(os.path.join(root, name), os.path.join(into, name))


def renumber_in_place(folder, _scratch):
    """Each file's copy renamed over it."""
    for root, _, names in os.walk(folder):
        for name in sorted(names):
            path = os.path.join(root, name)
            if os.path.islink(path) or not os.path.isfile(path):
                continue
            copy = os.path.join(root, ".renumbering")
            shutil.copy2(path, copy)
            os.replace(copy, path)
    return folder


def copied_with(option):
    def copy(folder, scratch):
        target = os.path.join(scratch, "copy")
        subprocess.run(["cp", option, folder, target], check=True)
        return target
    return copy


def other_file_system(work):
    """A folder on another device than work, or a reason why there is none."""
    if not os.path.isdir("/dev/shm") or not os.access("/dev/shm", os.W_OK):
        return None, "no writable /dev/shm"
    if os.stat("/dev/shm").st_dev == os.stat(work).st_dev:
        return None, "/dev/shm is on the work folder's file system"
    return "/dev/shm", ""


def moved_to(root):
    def move(folder, scratch):
        target = os.path.join(tempfile.mkdtemp(prefix="qiv-sweep-", dir=root), "db")
        subprocess.run(["mv", folder, target], check=True)
        return target
    return move


class ExfatDisk:
    """An exFAT image on a loop device, mounted through FUSE, that can be remounted."""

    def __init__(self, work):
        self.image = os.path.join(work, "exfat.img")
        self.mount_point = os.path.join(work, "exfat")
        self.loop = None
        self.mounted = False

    def open(self):
        """Nothing when the disk is mounted, else why it could not be."""
        if os.geteuid() != 0:
            return "not root"
        for tool in ("losetup", "mkfs.exfat", "mount.exfat-fuse", "umount"):
            if shutil.which(tool) is None:
                return tool + " is not installed"
        with open(self.image, "wb") as f:
            f.truncate(64 << 20)
        made = run(["mkfs.exfat", self.image])
        if made is None or made.code != 0:
            return "mkfs.exfat failed: " + (first_line(made.err) if made else "it hung")
        loop = run(["losetup", "--find", "--show", self.image])
        if loop is None or loop.code != 0:
            return "losetup failed: " + (first_line(loop.err) if loop else "it hung")
        self.loop = loop.out.strip()
        os.makedirs(self.mount_point, exist_ok=True)
        return self.mount()

    def mount(self):
        mounted = run(["mount.exfat-fuse", self.loop, self.mount_point])
        if mounted is None or mounted.code != 0:
            return "mount.exfat-fuse failed: " + (first_line(mounted.err) if mounted else "it hung")
        self.mounted = True
        return ""

    def daemon_running(self):
        """Whether the FUSE program that served the mount is still there."""
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    arguments = f.read().decode(errors="replace").split("\0")
            except OSError:
                continue
            if os.path.basename(arguments[0]) == "mount.exfat-fuse" and self.mount_point in arguments:
                return True
        return False

    def unmount(self):
        """Nothing once the disk is unmounted and let go, else why it is not."""
        if not self.mounted:
            return ""
        # A FUSE file system lets go of a closed file only once its program
        # has answered the kernel's release, which a loaded machine delays:
        # until then the mount is busy, though nothing holds it open.
        deadline = time.monotonic() + 60
        while True:
            done = run(["umount", self.mount_point])
            if done is not None and done.code == 0:
                break
            if done is None or "busy" not in done.err or time.monotonic() > deadline:
                return "umount failed: " + (first_line(done.err) if done else "it hung")
            time.sleep(0.05)
        self.mounted = False
        # The FUSE program marks the volume clean after the kernel has let go
        # of it: mounted again before that, the volume "was not unmounted
        # cleanly" and the mount fails.
        deadline = time.monotonic() + 60
        while self.daemon_running():
            if time.monotonic() > deadline:
                return "mount.exfat-fuse did not end after the unmount"
            time.sleep(0.01)
        return ""

    def remount(self):
        """Unmounted and mounted again; the files are then looked at in the reverse of the order they were
        made in, so most get another number than before, as a remount by another system gives them."""
        why = self.unmount()
        if why:
            return why
        why = self.mount()
        if why:
            return why
        for root, _, names in os.walk(self.mount_point):
            for name in sorted(names, reverse=True):
                os.lstat(os.path.join(root, name))
        return ""

    def close(self):
        self.unmount()
        if self.loop:
            subprocess.run(["losetup", "--detach", self.loop], capture_output=True)
            self.loop = None
        if os.path.exists(self.image):
            os.remove(self.image)


def judge(sweeper, folder, references, due, counts):
    """The next lookups at folder: the database due ("old db" or "new db") whole, and sound."""
    db = os.path.join(folder, "N.dta")
    seen = sweeper.answers(db, WORDS)
    if isinstance(seen, str):
        counts["fault: " + seen.replace(folder, "DB")] += 1
        return
    state = "old db" if seen == references[0] else "new db" if seen == references[1] else None
    if state is None:
        counts["fault: the lookups give a mixed answer"] += 1
    elif (why := sweeper.unsound(db)):
        counts["fault: the lookups answer whole, but " + why] += 1
    elif state != due:
        counts["fault: the lookups read the %s where the %s was due" % (state, due)] += 1
    else:
        counts[state] += 1


def kill_points(sweeper, command, restore, after):
    """[(step, k, "")] for each kill of command (its arguments) at the k-th pass of a step whose state after()
    accepts, up to the run that ends well; a run that hangs or fails instead ends the step as
    (step, k, what it did)."""
    points = []
    for step in KILL_STEPS:
        for k in range(1, 10000):
            restore()
            outcome = killed_at(sweeper, step, k, command)
            if outcome == "ended":
                break
            if outcome != "killed":
                points.append((step, k, "%s %s" % (command[0], outcome)))
                break
            if after():
                points.append((step, k, ""))
    return points


def left_where_it_was(folder, _scratch):
    return folder


def moved_sweep(sweeper, folders, added):
    """Prints the table; returns the number of faults. Each run kills anew: a copy of what a kill left would
    give its files new numbers already."""
    first = FirstDatabase(sweeper, "moved", folders["A"], WORDS)
    base, db_folder, db = first.base, first.folder, first.db
    commands = {"add": ["add", db, added], "build": ["build", folders["B"], db]}
    references = {kind: (first.answers, first.after(*command)) for kind, command in commands.items()}
    marker = os.path.join(db_folder, ".N.install")
    kills = {"add": kill_points(sweeper, commands["add"], first.restore, lambda: True),
             "build": kill_points(sweeper, commands["build"], first.restore,
                                  lambda: os.path.exists(marker) or members(db_folder) != first.members)}
    groups = [("add killed at a " + step, "add", step) for step in KILL_STEPS] + \
             [("build killed after its marker", "build", None)]

    moves = [("left where it was", left_where_it_was), ("renumbered in place", renumber_in_place),
             ("cp -a to another folder", copied_with("-a")), ("cp -r to another folder", copied_with("-r"))]
    shm, why_not = other_file_system(sweeper.work)
    skipped = []
    if shm:
        moves.append(("mv to another file system", moved_to(shm)))
    else:
        skipped.append("mv to another file system: " + why_not)
    exfat = "exFAT remounted"

    table = collections.OrderedDict()
    for label, kind, step in groups:
        for move, _ in moves + [(exfat, None)]:
            table[(label, move)] = collections.Counter()

    def killed(kind, at, k, command, counts):
        """Kills the command anew; whether it was killed there (else the fault is counted)."""
        outcome = killed_at(sweeper, at, k, command)
        if outcome != "killed":
            counts["fault: the %s was not killed, it %s" % (kind, outcome)] += 1
        return outcome == "killed"

    scratch = os.path.join(base, "scratch")
    for label, kind, step in groups:
        for at, k, fault in kills[kind]:
            if step is not None and at != step:
                continue
            for move, apply in moves:
                counts = table[(label, move)]
                if fault:
                    counts["fault: the killed " + fault] += 1
                    continue
                first.restore()
                if not killed(kind, at, k, commands[kind], counts):
                    continue
                due = due_after_add(db_folder, first.members) if kind == "add" else "new db"
                shutil.rmtree(scratch, ignore_errors=True)
                os.makedirs(scratch)
                reader = apply(db_folder, scratch)
                judge(sweeper, reader, references[kind], due, counts)
                if not reader.startswith((scratch, db_folder)):
                    shutil.rmtree(os.path.dirname(reader), ignore_errors=True)

    disk = ExfatDisk(base)
    try:
        why = disk.open()
        if why:
            skipped.append(exfat + ": " + why)
        for label, kind, step in [] if why else groups:
            counts = table[(label, exfat)]
            on_disk = os.path.join(disk.mount_point, "db")
            command = [os.path.join(on_disk, "N.dta") if a == db else a for a in commands[kind]]
            for at, k, fault in kills[kind]:
                if (step is not None and at != step) or fault:
                    continue
                shutil.rmtree(on_disk, ignore_errors=True)
                copy_plain(first.saved, on_disk)
                if not killed(kind, at, k, command, counts):
                    continue
                due = due_after_add(on_disk, first.members) if kind == "add" else "new db"
                if (why := disk.remount()):
                    counts["fault: the remount failed: " + why] += 1
                else:
                    judge(sweeper, on_disk, references[kind], due, counts)
    finally:
        disk.close()

    rows = [("%s, %s" % (label, move), counts) for (label, move), counts in table.items()
            if not any(s.startswith(move + ":") for s in skipped)]
    faults = print_table("6. a killed add or install, then its database renumbered, copied or moved, then the next "
                         "lookups and a check (old db / new db: what they saw, whole and sound)",
                         rows, first="killed, then", columns=("old db", "new db"))
    for s in skipped:
        print("  skipped: " + s)
    return faults
