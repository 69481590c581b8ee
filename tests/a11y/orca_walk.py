"""The walk of tests/a11y/orca-walk and the check of what Orca said.

  orca_walk.py orca ARGS...       runs Orca, its debug file line-buffered
  orca_walk.py drive EDITOR_PID   keys the walk into the editor's windows
  orca_walk.py check ORCA_DEBUG   checks the spoken lines, in their order
"""
import builtins
import re
import runpy
import subprocess
import sys
import time

MAIN = "^Zentrova 軍団エディタ$"
OPEN = "^軍団ファイルの選択$"

# What Orca must say, in this order; each step also names what it must not
# say before the next one is heard.
COUNTS_AT_LOAD = "航空 2/1、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/4"
COUNTS_AFTER_ADD = "航空 2/1、ヘリ 0/0、陸上 1/2、海上 1/1、海中 0/1、合計 4/5"
EXPECTED = [
    ("the empty template list says so", "項目なし", None),
    ("the file dialog", "軍団ファイルの選択 dialog", None),
    # Opened from the corps-name box: the box, which has the focus again,
    # says the name, and the notice does not say it too.
    ("the loaded file, its production type and counts",
     "sample.prm を開きました。生産タイプ ドラヴィア。" + COUNTS_AT_LOAD, None),
    ("the whole corps name, once", "東部方面軍.", None),
    # The list is called by its group's title alone.
    ("the list's group", "ひな型 panel", "ひな型."),
    ("the list and its size", "List with 4 items", None),
    ("the longest template name, whole", "超長距離戦略爆撃隊改二型.", None),
    ("its place and figures", "4 件中 4 番目、配置価格", None),
    ("a template's figures", "4 件中 2 番目、配置価格 3500/4550、搭乗容量 6", None),
    # A button says its name once: its group was said as the focus entered it.
    ("the button", "部隊へ追加 push button", "ひな型: 部隊へ追加"),
    # Space on the button: the counts, and no word of the unit list, which
    # did not take the focus.
    ("the new counts", COUNTS_AFTER_ADD, "部隊 panel"),
    ("the next button", "複製 push button", None),
    ("the unit list on focus: the new entry", "6 件中 6 番目、配置価格 3500/4550", None),
    # The window's description: the totals by their labels and the positions.
    ("the unit information window, its totals and positions",
     "部隊情報 dialog 搭乗 6、搭載 1、前衛 —、—、— / 後衛 1、2、3", None),
    ("the name box", "名前 text", None),
    # Tab reaches the formation choices at the checked one.
    ("the checked formation", "フォーメーション 2.", "not selected radio button"),
    ("its name and positions", "守りの陣、前衛 —、—、— / 後衛 1、2、3", None),
    ("the next formation under the arrow key", "フォーメーション 3.", None),
    ("its positions", "前衛 —、—、— / 後衛 —、—、—", None),
    # The drop-down lists tell their row's member.
    ("a drop-down list with its member and column",
     "1番目 主力戦車イワオ、武装 1: 前衛攻撃 combo box", None),
    ("its choice", "選択: 攻撃", None),
    # A notice in the dialog comes alone, not after the dialog's name.
    ("a new choice under the arrow key", "notification 要撃", "部隊情報 dialog"),
    ("the button that deletes the unit", "削除 push button", None),
    # A name box speaks its text once, after its name, on the first visit.
    ("the counts after the delete", "notification " + COUNTS_AT_LOAD, None),
    ("the undone delete and its counts",
     "notification 元に戻しました: 削除 機甲師団。" + COUNTS_AFTER_ADD, None),
    ("the redone delete and its counts",
     "notification やり直しました: 削除 機甲師団。" + COUNTS_AT_LOAD, "機甲師団 selected"),
    ("the template name box", "ひな型情報: 名前 text", None),
    ("its text, once", "機甲師団 selected", None),
    ("the rename button", "変更 push button", None),
    ("the new name with its entry",
     "notification 名前を変更しました: 機甲師団2、4 件中 2 番目、配置価格 3500/4550", None),
    ("the unsaved-edits question", "変更を保存しますか", None),
]


class WalkError(Exception):
    pass


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=False,
                          timeout=20).stdout


def find_window(title, timeout=15.0):
    """The id of the visible window of `title`, waited for up to `timeout`."""
    deadline = time.monotonic() + timeout
    while True:
        found = xdotool("search", "--onlyvisible", "--name", title).split()
        if found:
            return found[0]
        if time.monotonic() > deadline:
            raise WalkError("no window %s after %.0f s" % (title, timeout))
        time.sleep(0.3)


def focus_window(title):
    xdotool("windowfocus", "--sync", find_window(title))
    time.sleep(1.0)


def keys(*names, wait=1.0):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(wait)


def walk(editor_pid):
    focus_window(MAIN)
    keys("Tab")  # the template list, empty
    keys("shift+Tab")  # back to the corps name
    keys("ctrl+o", wait=2.0)
    focus_window(OPEN)
    keys("ctrl+a")
    xdotool("type", "--delay", "60", "sample.prm")
    keys("Return", wait=3.0)
    focus_window(MAIN)
    keys("Tab")  # the template list
    keys("Down", "Down", "Down", "Down", "Up", "Up", wait=1.5)
    keys("Tab")  # 部隊へ追加
    keys("space", wait=2.0)
    keys("Tab", "Tab", "Tab", "Tab")  # 複製, 削除, 全て削除, the unit list
    keys("Return", wait=3.0)  # the unit information window
    keys("Tab", "Tab", "Tab", wait=1.5)  # OK, ｷｬﾝｾﾙ, the checked formation
    keys("Down", wait=1.5)  # the next formation
    keys("Tab", "Tab", "Tab", "Tab", "Tab")  # its four names, the first drop-down list
    keys("Down", wait=1.5)
    keys("Escape", wait=2.0)
    focus_window(MAIN)
    keys("Tab", "Tab", "Tab")  # ひな型へ追加, 複製, 削除 of the unit list
    keys("space", wait=2.0)  # back at the state loaded
    keys("ctrl+z", wait=2.0)
    keys("ctrl+y", wait=2.0)
    keys("Tab", "Tab", wait=1.5)  # 全て削除, the template name box
    keys("End")
    xdotool("type", "--delay", "60", "2")
    keys("Tab")  # 変更
    keys("space", wait=2.0)  # a real edit: the question comes at the end
    # ｱﾌﾟﾘｹｰｼｮﾝの終了 from the menu: Alt alone goes to the menu bar, Down opens
    # ﾌｧｲﾙ(F) (Alt+F itself does not reach the menu bar every time here).
    for _ in range(3):
        focus_window(MAIN)
        keys("alt", "Down", wait=1.5)
        keys("x", wait=3.0)
        if xdotool("search", "--onlyvisible", "--name", "^Trevok$").split():
            break  # the question about the unsaved edits
        keys("Escape", "Escape")
    keys("alt+n", wait=2.0)
    for _ in range(20):
        if subprocess.run(["kill", "-0", str(editor_pid)], capture_output=True).returncode != 0:
            return 0
        time.sleep(0.5)
    print("orca-walk: the editor did not close", file=sys.stderr)
    return 1


def drive(editor_pid):
    try:
        return walk(editor_pid)
    except (WalkError, subprocess.TimeoutExpired) as error:
        print("orca-walk: %s" % error, file=sys.stderr)
        return 1


def run_orca(args):
    """Orca with its debug file written line by line, so that a reader that
    has to be killed leaves its whole transcript."""
    real_open = builtins.open

    def line_buffered(file, mode="r", *rest, **kw):
        if "w" in mode and not rest and "buffering" not in kw:
            kw["buffering"] = 1
        return real_open(file, mode, *rest, **kw)

    builtins.open = line_buffered
    sys.argv = ["/usr/bin/orca", *args]
    runpy.run_path("/usr/bin/orca", run_name="__main__")


def spoken_lines(debug_file):
    """Each spoken text, line breaks within it kept."""
    with open(debug_file, encoding="utf-8", errors="replace") as f:
        log = f.read()
    # Orca ends a text with ' {, '{ or '[{ before the voice it was spoken in.
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'", log, re.DOTALL)


def check(debug_file):
    lines = spoken_lines(debug_file)
    at = 0
    failures = []
    for n, (what, text, absent) in enumerate(EXPECTED):
        found = next((i for i in range(at, len(lines)) if text in lines[i]), None)
        if found is None:
            failures.append("not said: %s (%r)" % (what, text))
            continue
        if absent:
            nxt = EXPECTED[n + 1][1] if n + 1 < len(EXPECTED) else None
            end = next((i for i in range(found, len(lines)) if nxt and nxt in lines[i]), len(lines))
            if any(absent in line for line in lines[at:end]):
                failures.append("said, but must not be: %r around %s" % (absent, what))
        at = found + 1
    for failure in failures:
        print("orca-walk: " + failure, file=sys.stderr)
    if failures:
        print("orca-walk: what Orca said:\n  " + "\n  ".join(lines), file=sys.stderr)
        return 1
    print("orca-walk: %d checks passed over %d spoken lines" % (len(EXPECTED), len(lines)))
    return 0


if __name__ == "__main__":
    mode = sys.argv[1]
    if mode == "orca":
        run_orca(sys.argv[2:])
    else:
        sys.exit(drive(int(sys.argv[2])) if mode == "drive" else check(sys.argv[2]))
