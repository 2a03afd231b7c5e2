#!/usr/bin/env python3
"""Replays the recogniser's command decision on the lanes' hearings that
bench_recognition --traces FILE wrote, under other thresholds, without
decoding again: a run of the bench takes minutes, a replay a second.

  replay_decision.py TRACES [TRACES...]                 the figures as decided
  replay_decision.py --grid TRACES [TRACES...]          child-lane thresholds tried
  replay_decision.py --misses SET TRACES [TRACES...]    what the commands missed in SET had
  replay_decision.py --child-close TRACES [TRACES...]   how far behind an adult lane a children's lane is asked

The rule mirrors CommandDecision::decide (commanddecision.cpp) for commands
of one word; keep the two alike. The first line says how many utterances the
replay decides otherwise than the recogniser did (0 with the bench's own
settings)."""
import collections
import json
import sys

COMMANDS = ["painting", "symbol", "you", "bingo"]
BENCH = dict(belief=0.3, sentence=0.0, child_belief=0.3, child_sentence=0.0, close=0.0, child_close=4.0)


def grammar_command(lane):
    words = lane["grammar"].split()
    return words[0] if len(words) == 1 and words[0] in COMMANDS else ""


def belief(command, lane):
    return lane["posteriors"].get(command, 0.0)


def verdict(lane, s):
    command = grammar_command(lane)
    if not command:
        return "none"
    b = belief(command, lane)
    if command in lane["model"].split():
        return "confirmed" if b >= s["child_sentence" if lane["child"] else "sentence"] else "unsure"
    if command in lane["near"]:
        return "alike"
    return "confirmed" if b >= s["child_belief" if lane["child"] else "belief"] else "unsure"


def decide(lanes, s):
    if not lanes:
        return ""
    order = sorted(range(len(lanes)), key=lambda i: -lanes[i]["fit"])
    best = lanes[order[0]]["fit"]
    asked = [(i, False) for i in order if i == order[0] or lanes[i]["fit"] >= best - s["close"]]
    # A children's lane a little behind the best adult lane: asked after
    # them, it confirms only a command in the model's sentence.
    if s["child_close"] >= 0 and not lanes[order[0]]["child"]:
        asked += [(i, True) for i in order if lanes[i]["child"] and (i, False) not in asked
                  and lanes[i]["fit"] >= best - s["child_close"]]
    for i, sentence_only in asked:
        command = grammar_command(lanes[i])
        v = verdict(lanes[i], s)
        if v == "confirmed" and sentence_only and command not in lanes[i]["model"].split():
            v = "unsure"
        if v == "confirmed":
            return "" if any(command in other["near"] for other in lanes) else command
    return ""


def heard(row, s):
    return "" if row["silent"] else decide(row["lanes"], s)


def figures(rows, s):
    out = {}
    for name in sorted(set(r["set"] for r in rows)):
        rs = [r for r in rows if r["set"] == name]
        commands = [r for r in rs if r["expected"]]
        others = [r for r in rs if not r["expected"]]
        right = sum(heard(r, s) == r["expected"] for r in commands)
        taken = sum(heard(r, s) != "" for r in others)
        out[name] = f"{name}: right {right}/{len(commands)}, false {taken}/{len(others)}"
    return "  ".join(out.values())


def misses(rows, name):
    commands = [r for r in rows if r["set"] == name and r["expected"]]
    keys = {
        "command": lambda r: r["expected"],
        "room": lambda r: r["how"].split()[-1],
        "semitones": lambda r: r["how"].split()[0],
        "rate": lambda r: "slow" if "slow" in r["how"] else "as spoken",
        "phrase": lambda r: r["text"].replace(r["expected"], "X"),
        "voice": lambda r: r["voice"],
    }
    for title, key in keys.items():
        t = collections.defaultdict(lambda: [0, 0])
        for r in commands:
            t[key(r)][1] += 1
            t[key(r)][0] += r["heard"] == r["expected"]
        print(f"{title}: " + ", ".join(f"{k} {a}/{b}" for k, (a, b) in sorted(t.items())))
    why = collections.Counter()
    for r in commands:
        if r["heard"] == r["expected"]:
            continue
        child = [l for l in r["lanes"] if l["child"]]
        if r["expected"] not in [grammar_command(l) for l in r["lanes"]]:
            why["no lane's grammar heard it"] += 1
        elif child and grammar_command(child[0]) != r["expected"]:
            why["only an adult lane's grammar heard it"] += 1
        elif r["heard"]:
            why["another command taken"] += 1
        else:
            why["heard by the grammar, not confirmed"] += 1
    print("missed: " + ", ".join(f"{k} {n}" for k, n in why.most_common()))


def main(argv):
    mode = "figures"
    if argv and argv[0] in ("--grid", "--misses", "--child-close"):
        mode = argv.pop(0)
    wanted = argv.pop(0) if mode == "--misses" else None
    rows = [json.loads(line) for path in argv for line in open(path)]
    differ = sum(heard(r, BENCH) != r["heard"] for r in rows)
    print(f"# {len(rows)} utterances, {differ} decided otherwise by the replay")
    if mode == "--misses":
        misses(rows, wanted)
    elif mode == "--grid":
        for sentence in (0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7):
            for child_belief in (0.3, 0.5, 0.7):
                s = dict(BENCH, child_sentence=sentence, child_belief=child_belief)
                print(f"child sentence {sentence:.1f} belief {child_belief:.1f}  {figures(rows, s)}")
    elif mode == "--child-close":
        for close in (-1, 1, 2, 4, 6, 8, 1e9):
            print(f"child close {close:g}  {figures(rows, dict(BENCH, child_close=close))}")
    else:
        print(figures(rows, BENCH))


if __name__ == "__main__":
    main(sys.argv[1:])
