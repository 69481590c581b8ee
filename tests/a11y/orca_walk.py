"""The walk of tests/a11y/orca-walk and the check of what Orca said.

  orca_walk.py drive EDITOR_PID   keys the walk into the editor's windows
  orca_walk.py check ORCA_DEBUG   checks the spoken lines, in their order
"""
import re
import subprocess
import sys
import time

MAIN = "^Zentrova 軍団エディタ$"
OPEN = "^軍団ファイルの選択$"

# What Orca must say, in this order; each step also names what it must not
# say before the next one is heard.
COUNTS_AT_LOAD = "航空 2/1、ヘリ 0/0、陸上 1/1、海上 1/1、海中 0/1、合計 4/4"
EXPECTED = [
    ("the empty template list says so", "項目なし", None),
    ("the file dialog", "軍団ファイルの選択 dialog", None),
    ("the loaded file and its counts", "sample.prm を開きました。" + COUNTS_AT_LOAD, None),
    ("the whole corps name", "東部方面軍.", None),
    ("the list and its size", "List with 4 items", None),
    ("the longest template name, whole", "超長距離戦略爆撃隊改二型.", None),
    ("its place and figures", "4 件中 4 番目、配置価格", None),
    ("a template's figures", "4 件中 2 番目、配置価格 3500/4550、搭乗容量 6", None),
    ("the button with its group", "ひな型: 部隊へ追加", None),
    # Space on the button: the counts, and no word of the unit list, which
    # did not take the focus.
    ("the new counts", "航空 2/1、ヘリ 0/0、陸上 1/2、海上 1/1、海中 0/1、合計 4/5", "部隊 panel"),
    ("the next button", "ひな型: 複製", None),
    ("the unit list on focus: the new entry", "6 件中 6 番目、配置価格 3500/4550", None),
    ("the unit information window", "部隊情報 dialog", None),
    # The order choices' group by its own title, not the formation group's.
    ("the order group", "命令 panel", None),
    ("an order choice with its group", "命令: ", "フォーメーション."),
    ("back at the name", "名前 text", None),
    ("a drop-down list by row and column", "1番目: 前衛攻撃 combo box", None),
    ("its choice", "選択: ", None),
    ("a new choice under the arrow key", "notification ", None),
    ("the button that deletes the unit", "部隊: 削除", None),
    # A name box speaks its text once, after its name, on the first visit.
    ("the counts after the delete", "notification " + COUNTS_AT_LOAD, "機甲師団 selected"),
    ("the template name box", "ひな型情報: 名前 text", None),
    ("its text, once", "機甲師団 selected", None),
    ("the unsaved-edits question", "変更を保存しますか", None),
]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=False).stdout


def focus_window(title):
    window = xdotool("search", "--sync", "--onlyvisible", "--name", title).split()[0]
    xdotool("windowfocus", "--sync", window)
    time.sleep(1.0)


def keys(*names, wait=1.0):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(wait)


def drive(editor_pid):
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
    keys("shift+Tab", wait=1.5)  # round to the checked order choice
    keys("Tab")  # back to the name
    keys("Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab")
    keys("Down", wait=1.5)
    keys("Escape", wait=2.0)
    focus_window(MAIN)
    keys("Tab", "Tab", "Tab")  # ひな型へ追加, 複製, 削除 of the unit list
    keys("space", wait=2.0)
    keys("Tab", "Tab", wait=1.5)  # 全て削除, the template name box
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


def spoken_lines(debug_file):
    """Each spoken text, line breaks within it kept."""
    with open(debug_file, encoding="utf-8", errors="replace") as f:
        log = f.read()
    return re.findall(r"SPEECH OUTPUT: '(.*?)' ?\{'established'", log, re.DOTALL)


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
    mode, arg = sys.argv[1], sys.argv[2]
    sys.exit(drive(int(arg)) if mode == "drive" else check(arg))
