#!/usr/bin/env python3
"""cpu_time.py LABEL COMMAND...: runs COMMAND as a child subreaper, so that every process it
starts is reaped here, daemons included (wineserver and wine's services, the offices the
tests start), and prints LABEL with the wall clock and the user and system processor time
of all of them, which a plain `time` misses for processes that outlive their parent.
Waits up to 60 s after COMMAND for the rest to end, and names any still running then.
Exits with COMMAND's status. (A measuring tool for docs/testing.md; ./test does not use it.)
"""
import ctypes
import os
import resource
import sys
import time

PR_SET_CHILD_SUBREAPER = 36


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    label, command = sys.argv[1], sys.argv[2:]
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    began = time.time()
    child = os.fork()
    if child == 0:
        os.execvp(command[0], command)
    status, command_wall, deadline = 1, None, None
    while True:
        try:
            pid, wait_status = os.waitpid(-1, 0 if deadline is None else os.WNOHANG)
        except ChildProcessError:
            break
        if pid == 0:
            if time.time() > deadline:
                break
            time.sleep(0.2)
            continue
        if pid == child:
            status = os.waitstatus_to_exitcode(wait_status)
            command_wall = time.time() - began
            deadline = time.time() + 60
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    left = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                if int(stat.read().rsplit(")", 1)[1].split()[1]) == os.getpid():
                    with open(f"/proc/{entry}/cmdline") as cmdline:
                        left.append(cmdline.read().replace("\0", " ")[:80])
        except (OSError, ValueError, IndexError):
            pass
    line = (f"{label}: exit {status}, wall {command_wall or time.time() - began:.1f} s, "
            f"user {usage.ru_utime:.1f} s, sys {usage.ru_stime:.1f} s")
    if left:
        line += "; still running: " + "; ".join(left)
    print(line, file=sys.stderr, flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
