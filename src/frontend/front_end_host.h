#pragma once
// What the front end asks of the program around it: the loading screen while it is
// built, the music and the sound volumes, the display settings, the game's score, web
// pages, the end of the program and the start of play.

#include <cstdint>
#include <string>

namespace gemrake {

class FrontEndHost {
  public:
    virtual ~FrontEndHost() = default;

    // Draws the loading screen at this stage of the build (0..8).
    virtual void ShowLoadingStage(int stage) = 0;

    // The menus' music, from the beginning of a track (the end of a build).
    virtual void StartMenuMusic() = 0;
    virtual void StopMusic() = 0;
    // Applied to the music playing at once (0..100).
    virtual void SetMusicVolume(int volume) = 0;
    // Used by the next sound effect played (0..100).
    virtual void SetEffectsVolume(int volume) = 0;

    // The colour depth (16 or 32) and vertical synchronisation (0 or 1) in use, and
    // whether a change of them waits for the next frame (which rebuilds the menus).
    virtual int Depth() const = 0;
    virtual int VSync() const = 0;
    virtual bool ModeChangePending() const = 0;
    // Whether the display can be drawn at this colour depth.
    virtual bool DepthAvailable(int depth) const = 0;
    // The next frame in the menus changes the display to these settings, keeps them in
    // the player's "Config.ini" and rebuilds the menus.
    virtual void RequestModeChange(int depth, int vsync) = 0;

    // The score the last game ended with, until the high scores take it.
    virtual int32_t GameScore() const = 0;
    virtual void ClearGameScore() = 0;

    // Opens a web page or a local file ("file://" address) with the desktop's handler.
    // A desktop without one is no error: the program only notes it in its log.
    virtual void OpenPage(const std::string& address) = 0;

    // The player confirmed leaving: the program ends the way closing its window does.
    virtual void Quit() = 0;
    // The fade-out before a game has ended and the menus are released: play begins at
    // the current level, restoring the saved game when `continueSaved`.
    virtual void StartGame(bool continueSaved) = 0;
    // Tells the player why something they chose cannot be done; the menus stay open.
    virtual void ShowMessage(const std::string& text) { (void)text; }
};

}  // namespace gemrake
