#pragma once
// What the front end asks of the program around it: the loading screen while it is
// built, the music, the display settings, the end of the program and the start of play.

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

    // The colour depth (16 or 32) and vertical synchronisation (0 or 1) in use, and
    // whether a change of them waits for the next frame (which rebuilds the menus).
    virtual int Depth() const = 0;
    virtual int VSync() const = 0;
    virtual bool ModeChangePending() const = 0;

    // The player confirmed leaving: the program ends the way closing its window does.
    virtual void Quit() = 0;
    // The fade-out before a game has ended and the menus are released: play begins at
    // the current level, restoring the saved game when `continueSaved`.
    virtual void StartGame(bool continueSaved) = 0;
};

}  // namespace gemrake
