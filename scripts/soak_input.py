#!/usr/bin/env python3
"""Writes a random input script (docs/scripted-input.md) for the soak run.

    soak_input.py FRAMES SEED [--no-escape] > script.txt

Keys, mouse and controller change every few frames: the menu keys (arrows, Return,
Escape, letters for names), the play keys (arrows, dig keys, the item, the map keys,
the numeric pad), now and then a typed word (cheat words included, so later packs and
levels are reached), mouse motion and clicks, and the controller's stick and buttons.
Held keys are let go after a while, so the player neither stands still for long nor
holds everything at once. Now and then Return comes three times at the pace of the
menus' screen changes, with nothing else pressed meanwhile: from the main menu that
is Play, the pack and the level, so games are started from the menus, not only
wandered into. --no-escape leaves out Escape: in a pack played directly, its
pause panel's way to the menus ends the program long before the soak's time.
"""

import random
import sys

PLAY_KEYS = ["Left", "Right", "Up", "Down", "Z", "X", "Space", "M", "K",
             "Numpad4", "Numpad6", "Numpad8", "Numpad2"]
MENU_KEYS = ["Up", "Down", "Left", "Right", "Return", "Escape", "Space", "Back", "Tab"]
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
WORDS = ["TRIUMPH", "ZQ", "JUMPAHEADS", "GRANDFROST", "PELLOW", "ADA", "BO 2"]
BUTTONS = ["left", "right", "middle"]
AXES = ["x", "y"]


def main():
    frames = int(sys.argv[1])
    rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    menu_keys = [k for k in MENU_KEYS if k != "Escape" or "--no-escape" not in sys.argv]
    held = {}  # key -> frame it is let go
    mouse_held = {}
    pad_held = {}
    out = ["# Random soak input: %d frames, seed %s" % (frames, sys.argv[2] if len(sys.argv) > 2
                                                         else "1")]
    pending = {}  # frame -> lines planned ahead (the game-start bursts)
    quiet_until = 0  # no random input before this frame (a burst is under way)
    frame = 1
    while frame < frames:
        lines = []
        for planned in sorted(f for f in pending if f <= frame):
            lines.extend(pending.pop(planned))
        for table, release in ((held, "up"), (mouse_held, "mouse up"), (pad_held, "pad up")):
            for key, until in list(table.items()):
                if until <= frame:
                    lines.append(f"{release} {key}")
                    del table[key]
        roll = rng.random() if frame >= quiet_until else 1.0
        if roll < 0.40:
            key = rng.choice(PLAY_KEYS if rng.random() < 0.6 else menu_keys)
            if key not in held:
                lines.append(f"down {key}")
                held[key] = frame + rng.choice([1, 2, 4, 10, 30, 80])
        elif roll < 0.48:
            key = rng.choice(LETTERS)
            if key not in held:
                lines.append(f"down {key}")
                held[key] = frame + 1
        elif roll < 0.50:
            lines.append("type " + rng.choice(WORDS))
        elif roll < 0.51 and "Return" not in held:
            quiet_until = frame + 240
            for delay in (0, 60, 140):
                pending.setdefault(frame + delay, []).extend(["down Return"])
                pending.setdefault(frame + delay + 1, []).extend(["up Return"])
        elif roll < 0.70:
            lines.append(f"mouse move {rng.randint(-60, 60)} {rng.randint(-60, 60)}")
        elif roll < 0.76:
            button = rng.choice(BUTTONS)
            if button not in mouse_held:
                lines.append(f"mouse down {button}")
                mouse_held[button] = frame + rng.choice([1, 3, 20])
        elif roll < 0.88:
            value = rng.choice([-1000, -600, 0, 0, 600, 1000])
            lines.append(f"pad axis {rng.choice(AXES)} {value}")
        elif roll < 0.94:
            button = str(rng.randint(0, 6))
            if button not in pad_held:
                lines.append(f"pad down {button}")
                pad_held[button] = frame + rng.choice([1, 5, 30])
        for line in lines:
            out.append(f"frame {frame}: {line}")
        frame += rng.choice([1, 2, 3, 5, 8, 13])
    print("\n".join(out))


if __name__ == "__main__":
    main()
