/*
 * Checks that an InputRecorder wrapped around a ScriptedInput writes a text script. Played back
 * without the recorder, that script gives the game the same key messages and device reads frame
 * for frame. PlayScript drives each frame in the program's order: it sets the recorder's frame,
 * forwards the source's window events to it, then reads the keyboard, mouse and controller. A
 * restart mid-run makes the recorder begin a fresh script whose frame 0 reproduces what was held
 * at that moment. Notes are written as comment lines.
 */
#include "input/input_recorder.h"

#include <gtest/gtest.h>

#include "input/key_names.h"
#include "input/scripted_input.h"

namespace gemrake {
namespace {

// What the game sees in one frame: the key messages, the held keys, the mouse and the
// controller as read.
struct Frame {
    std::vector<std::tuple<int, int, bool>> messages;  // type, key, repeat
    KeyboardState keys;
    MouseState mouse;
    ControllerState pad;
    // Compares the state arrays and axes field by field; of the controller axes, only x and y take
    // part.
    bool operator==(const Frame& o) const {
        return messages == o.messages && keys.keys == o.keys.keys && mouse.dx == o.mouse.dx &&
               mouse.dy == o.mouse.dy && mouse.buttons == o.mouse.buttons && pad.x == o.pad.x &&
               pad.y == o.pad.y && pad.buttons == o.pad.buttons;
    }
};

// One run's observations for each frame and, when recording, the recorder's text.
struct Played {
    std::vector<Frame> frames;
    std::string recorded;
};

// Plays `script` for `frames` frames as the program does (the frame's changes and key
// messages first, then the reads), through a recorder when `record` is set; the recorder
// starts its script afresh at the end of frame `restartAt`, as a level attempt does.
Played PlayScript(const std::string& script, long frames, bool record, long restartAt = -1) {
    InputScriptParse parsed = ParseInputScript(script);
    EXPECT_EQ(parsed.error, "");
    auto scripted = std::make_unique<ScriptedInput>(parsed.script);
    // The raw pointer is taken before ownership moves into the recorder, so the loop can still
    // advance the script.
    ScriptedInput* source = scripted.get();
    InputRecorder* recorder = nullptr;
    std::unique_ptr<InputSource> reader;
    if (record) {
        auto r = std::make_unique<InputRecorder>(std::move(scripted));
        recorder = r.get();
        reader = std::move(r);
    } else {
        reader = std::move(scripted);
    }
    reader->Start(nullptr);
    reader->SetAcquired(true);
    Played played;
    for (long f = 0; f < frames; ++f) {
        Frame frame;
        if (recorder) {
            // The frame is set before the events are forwarded, so the recorder files them under
            // this frame.
            recorder->SetFrame(f);
        }
        for (const WindowEvent& e : source->AdvanceTo(f)) {
            if (recorder) {
                recorder->KeyEvent(e);
            }
            // Only key-down and key-up events count as messages; character events are left out of
            // the comparison.
            if (e.type == WindowEvent::Type::KeyDown || e.type == WindowEvent::Type::KeyUp) {
                frame.messages.emplace_back(int(e.type), e.scanCode, e.repeat);
            }
        }
        reader->ReadKeyboard(frame.keys);
        reader->ReadMouse(frame.mouse);
        reader->ReadController(frame.pad);
        played.frames.push_back(frame);
        // The restart comes after the frame's reads, so the fresh script's frame 0 is the state
        // read at frame restartAt.
        if (recorder && f == restartAt) {
            recorder->Restart(f);
        }
    }
    played.recorded = recorder ? recorder->Text() : std::string();
    return played;
}

TEST(InputRecorder, WhatItRecordsPlaysBackFrameForFrame) {
    const std::string played =
        "frame 1: down Left\n"
        "frame 2: repeat Left\n"
        "frame 2: mouse move 5 -3\n"
        "frame 3: up Left\n"
        "frame 3: type ab\n"
        "frame 4: mouse down right\n"
        "frame 4: pad axis x -1000\n"
        "frame 5: pad down 2\n"
        "frame 6: mouse up right\n"
        "frame 6: pad axis x 0\n"
        "frame 6: pad up 2\n"
        "frame 7: down 0x2C Z\n";
    Played first = PlayScript(played, 9, true);
    const std::vector<Frame>& original = first.frames;
    const std::string& recorded = first.recorded;
    // Repeats are recorded, and key names are written in upper case whatever spelling the script
    // used.
    EXPECT_NE(recorded.find("frame 2: repeat LEFT\n"), std::string::npos) << recorded;
    // A typed word is recorded as a press and release of each key in the same frame, so "a"
    // becomes down A then up A.
    EXPECT_NE(recorded.find("frame 3: down A\nframe 3: up A\n"), std::string::npos) << recorded;

    // The replay is driven by the recorded text alone.
    std::vector<Frame> replayed = PlayScript(recorded, 9, false).frames;
    ASSERT_EQ(replayed.size(), original.size());
    for (size_t f = 0; f < original.size(); ++f) {
        EXPECT_TRUE(replayed[f] == original[f]) << "frame " << f << "\n" << recorded;
    }
}

TEST(InputRecorder, AScriptStartedAfreshPlaysFromWhatWasHeldThen) {
    const std::string played =
        "frame 1: down Left X\n"
        "frame 2: mouse down right\n"
        "frame 2: pad axis y 700\n"
        "frame 2: pad down 3\n"
        "frame 3: up X\n"
        "frame 5: up Left\n"
        "frame 5: mouse up right\n"
        "frame 6: pad up 3\n"
        "frame 6: type ok\n";
    // Restarting at frame 2 leaves Left, X, the right mouse button, pad y 700 and pad button 3
    // held at that point.
    Played first = PlayScript(played, 8, true, 2);
    // The fresh script must open with the held keys at frame 0, with X written before LEFT.
    EXPECT_EQ(first.recorded.rfind("frame 0: down X\nframe 0: down LEFT\n", 0), 0u)
        << first.recorded;
    std::vector<Frame> replayed = PlayScript(first.recorded, 6, false).frames;
    // Frame 0 holds what was held at the restart; later frames are the original's.
    const Frame& held = first.frames[2];
    EXPECT_EQ(replayed[0].keys.keys, held.keys.keys);
    EXPECT_EQ(replayed[0].mouse.buttons, held.mouse.buttons);
    EXPECT_EQ(replayed[0].pad.y, 700);
    EXPECT_EQ(replayed[0].pad.buttons, held.pad.buttons);
    for (size_t f = 1; f < replayed.size(); ++f) {
        // Replayed frame f matches original frame f+2, because the restart makes original frame 3
        // the new frame 1.
        EXPECT_TRUE(replayed[f] == first.frames[f + 2]) << "frame " << f << "\n" << first.recorded;
    }
}

TEST(InputRecorder, NotesAreCommentsAndAReleaseWithoutAPressIsDropped) {
    InputRecorder recorder(std::make_unique<ScriptedInput>());
    recorder.Note("options: --seed 1");
    recorder.SetFrame(4);
    WindowEvent up;
    up.type = WindowEvent::Type::KeyUp;
    up.scanCode = *DikFromName("Right");
    // This key-up for Right has no recorded press, so it is dropped. Only the note remains, as a
    // comment line the parser accepts.
    recorder.KeyEvent(up);
    EXPECT_EQ(recorder.Text(), "# options: --seed 1\n");
    EXPECT_EQ(ParseInputScript(recorder.Text()).error, "");
}

}  // namespace
}  // namespace gemrake
