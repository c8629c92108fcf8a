/*
 * Builds the world the scenario tests run in and the two ways of running the program.
 * InstallOverlay puts a temporary install folder over the generated data set through symbolic
 * links, and Write turns only the folders on a file's path into real folders, so a test replaces
 * single files without touching the shared set. The level layouts, pack and profile writers, and
 * script builders (AfterSkippedLogos shifting a script past the logo screens, MenuScript adding
 * timed steps) produce the inputs. Play runs the program as a separate process and collects its
 * status, output, log and screenshot. LiveGame builds the Application inside the test process;
 * every constructor ends in Start, and frames then advance one call at a time until the destructor
 * shuts it down.
 */
#include "support/scenario_support.h"

#include <cctype>
#include <fstream>
#include <regex>
#include <span>
#include <sstream>
#include <stdexcept>

#include "frontend/profile_file.h"

namespace gemrake::test {

namespace fs = std::filesystem;

namespace {

// Each char is cast to unsigned char before tolower, because passing a negative char value to
// tolower is undefined.
std::string Lower(std::string s) {
    for (char& c : s) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Turns a linked folder into a real one holding a link to each of its entries.
void SplitLinkedFolder(const fs::path& folder) {
    // The target is read before the link is removed. fs::remove deletes the link itself and not
    // the folder it points to, so the generated data stays intact while a real folder takes the
    // link's place.
    const fs::path target = fs::read_symlink(folder);
    fs::remove(folder);
    fs::create_directory(folder);
    for (const fs::directory_entry& e : fs::directory_iterator(target)) {
        // Subfolders get directory links and files get file links, so each can be split again or
        // replaced later.
        if (e.is_directory()) {
            fs::create_directory_symlink(e.path(), folder / e.path().filename());
        } else {
            fs::create_symlink(e.path(), folder / e.path().filename());
        }
    }
}

// Removes the links in the folder whose names equal `name` in any letter case.
void RemoveLinksNamed(const fs::path& folder, const std::string& name) {
    // Matches are collected first and removed after the loop, so the folder is not changed while
    // it is being iterated.
    std::vector<fs::path> gone;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        // Only links are removed, so a real file already written here is left for TempDir::Write
        // to overwrite. The case-blind match keeps the game from seeing the shipped file under
        // another spelling next to the new one.
        if (e.is_symlink() && Lower(e.path().filename().string()) == Lower(name)) {
            gone.push_back(e.path());
        }
    }
    for (const fs::path& p : gone) {
        fs::remove(p);
    }
}

}  // namespace

// Only the top-level entries are linked and nothing is copied; a test that writes nothing sees the
// generated set unchanged.
InstallOverlay::InstallOverlay() {
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(GEMRAKE_GAMEDATA_DIR))) {
        fs::create_directory_symlink(e.path(), dir_.Path() / e.path().filename());
    }
}

fs::path InstallOverlay::Write(std::string_view relative, std::string_view contents) {
    const fs::path file = fs::path(relative);
    if (file.is_absolute() || file.empty()) {
        throw std::invalid_argument("an install folder file needs a relative path");
    }
    fs::path folder = dir_.Path();
    // For "Data/config/Comics.ini", the link "Data" becomes a real folder of links, then its
    // linked "config" is split the same way. After that the link named Comics.ini is removed and a
    // real file is written in its place.
    for (const fs::path& part : file.parent_path()) {
        // A folder keeps the spelling the generated set gives it.
        fs::path next = folder / part;
        // Matching ignores letter case so the data set's own spelling is reused. If several
        // entries match, the last one in iteration order wins.
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            if (Lower(e.path().filename().string()) == Lower(part.string())) {
                next = e.path();
            }
        }
        // A folder that is neither a link nor present yet is created. One that is already real is
        // walked into unchanged.
        if (fs::is_symlink(next)) {
            SplitLinkedFolder(next);
        } else {
            fs::create_directories(next);
        }
        folder = next;
    }
    RemoveLinksNamed(folder, file.filename().string());
    // The path is rebuilt relative to the temporary folder so that the spellings found above are
    // the ones written.
    return dir_.Write(fs::relative(folder / file.filename(), dir_.Path()).string(), contents);
}

fs::path WriteLevelPack(const TempDir& dir, std::string_view relative,
                        const std::vector<LevelRecord>& levels) {
    const std::vector<uint8_t> bytes = SerializeLevelPack(levels);
    return dir.Write(relative, std::string(bytes.begin(), bytes.end()));
}

// This overload writes through the overlay, so a pack with a shipped name replaces the linked one
// instead of writing into the data set.
fs::path WriteLevelPack(InstallOverlay& install, std::string_view relative,
                        const std::vector<LevelRecord>& levels) {
    const std::vector<uint8_t> bytes = SerializeLevelPack(levels);
    return install.Write(relative, std::string(bytes.begin(), bytes.end()));
}

// Lays bricks on row 12 for columns 0 to 19 and puts the hero start on row 11 above them at the
// given column, plus a concrete cell in the top-left corner.
LevelRecord ScreenFloorLevel(int heroColumn) {
    LevelRecord level;
    for (int c = 0; c < 20; ++c) {
        level.SetTerrain(c, 12, CellCode::Brick);
    }
    level.SetTerrain(0, 0, CellCode::Concrete);
    level.SetTerrain(heroColumn, 11, CellCode::HeroStart);
    return level;
}

// The hero starts at column 3 on the floor. A brick shelf on row 8 spans columns 8 to 15 and is
// reached by a ladder at column 15, rows 9 to 11. A monster and a respawn point stand on row 7, a
// hidden exit is at column 18, and one pickup lies on each level.
LevelRecord TrollLevel() {
    LevelRecord level = ScreenFloorLevel(3);
    for (int c = 8; c < 16; ++c) {
        level.SetTerrain(c, 8, CellCode::Brick);
    }
    for (int r = 9; r <= 11; ++r) {
        level.SetTerrain(15, r, CellCode::Ladder);
    }
    level.SetTerrain(12, 7, CellCode::Monster);
    level.SetTerrain(9, 7, CellCode::RespawnPoint);
    level.SetTerrain(18, 11, CellCode::ExitHidden);
    level.SetPickup(10, 11, uint16_t(CellCode::Gem1 + 1));
    level.SetPickup(13, 7, uint16_t(CellCode::Gem1 + 2));
    return level;
}

// Concrete covers row 14 across the level's full width, with the hero at column 2 and the exit on
// row 13 at the given column.
LevelRecord OpenExitLevel(int exitColumn) {
    LevelRecord level;
    for (int c = 0; c < kLevelColumns; ++c) {
        level.SetTerrain(c, 14, CellCode::Concrete);
    }
    level.SetTerrain(2, 13, CellCode::HeroStart);
    level.SetTerrain(exitColumn, 13, CellCode::ExitHidden);
    return level;
}

// Takes the last "Play ends in" line up to its line break, or an empty string when the log has
// none.
std::string EndState(const std::string& log) {
    std::vector<std::smatch> lines = LogLines(log, "Play ends in [^\n]*");
    return lines.empty() ? std::string() : lines.back().str();
}

// Two Space presses at frames 1 and 4 pass the logo screens. Every frame line of the menu script
// is then moved later by kSkippedLogoFrames, keeping its indentation and the rest of the line, and
// any other line is copied unchanged.
std::string AfterSkippedLogos(const std::string& menuScript) {
    std::string out =
        "frame 1: down Space\nframe 2: up Space\nframe 4: down Space\nframe 5: up Space\n";
    static const std::regex frameLine(R"(^(\s*frame\s+)(\d+)(.*)$)");
    std::istringstream lines(menuScript);
    std::string line;
    std::smatch m;
    while (std::getline(lines, line)) {
        if (std::regex_match(line, m, frameLine)) {
            line = m[1].str() + std::to_string(std::stol(m[2]) + kSkippedLogoFrames) + m[3].str();
        }
        out += line + "\n";
    }
    return out;
}

void MenuScript::Line(long frame, const std::string& action) {
    text_ += "frame " + std::to_string(frame) + ": " + action + "\n";
}

// Each press goes down at frame_, comes up one frame later, and the next press starts three frames
// after the first. For two presses from frame 10, the lines are down 10, up 11, down 13, up 14,
// and frame_ ends at 16.
MenuScript& MenuScript::Key(const std::string& key, int times) {
    for (int i = 0; i < times; ++i) {
        Line(frame_, "down " + key);
        Line(frame_ + 1, "up " + key);
        frame_ += 3;
    }
    return *this;
}

MenuScript& MenuScript::Type(const std::string& text) {
    Line(frame_, "type " + text);
    frame_ += 3;
    return *this;
}

// The move is relative. The press comes two frames after it and the release one frame after that,
// and the next step starts six frames on.
MenuScript& MenuScript::Click(int dx, int dy) {
    Line(frame_, "mouse move " + std::to_string(dx) + " " + std::to_string(dy));
    Line(frame_ + 2, "mouse down left");
    Line(frame_ + 3, "mouse up left");
    frame_ += 6;
    return *this;
}

// 151 ms between two handled controller steps: 16 frames of 12 ms.
constexpr long kPadSpacing = 16;

// Presses are kPadSpacing frames apart so the program handles each one as a separate controller
// step. Each release comes two frames after its press.
MenuScript& MenuScript::PadButton(int button, int times) {
    for (int i = 0; i < times; ++i) {
        Line(frame_, "pad down " + std::to_string(button));
        Line(frame_ + 2, "pad up " + std::to_string(button));
        frame_ += kPadSpacing;
    }
    return *this;
}

// The axis is pushed to value and set back to 0 two frames later, so each push counts as one step.
MenuScript& MenuScript::Stick(const std::string& axis, int value, int times) {
    for (int i = 0; i < times; ++i) {
        Line(frame_, "pad axis " + axis + " " + std::to_string(value));
        Line(frame_ + 2, "pad axis " + axis + " 0");
        frame_ += kPadSpacing;
    }
    return *this;
}

MenuScript& MenuScript::Wait(long frames) {
    frame_ += frames;
    return *this;
}

// Each name becomes a value-initialized profile holding only that name, and both volumes go into
// the file.
void WriteProfiles(const fs::path& userDir, const std::vector<std::u16string>& names,
                   int musicVolume, int effectsVolume) {
    ProfileFileContents contents;
    contents.musicVolume = musicVolume;
    contents.effectsVolume = effectsVolume;
    for (const std::u16string& name : names) {
        PlayerProfile p{};
        p.name = name;
        contents.profiles.push_back(p);
    }
    WriteProfiles(userDir, contents);
}

// ofstream does not create folders, so the user folder must already exist; the AtTheMenus
// constructor creates it before calling this.
void WriteProfiles(const fs::path& userDir, const ProfileFileContents& contents) {
    std::vector<uint8_t> bytes = SerializeProfileFile(contents);
    std::ofstream(userDir / "data.ssp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// fresh supplies the user folder when none is given, and it always holds the key script and the
// default screenshot path. It is deleted on return, so the log and the picture are read before
// then.
PlayResult Play(const PlayRun& run) {
    TempDir fresh;
    const fs::path user = run.userDir.empty() ? fresh.Path() : run.userDir;
    std::vector<std::string> args = {"--data",       run.data.string(),
                                     "--user-dir",   user.string(),
                                     "--fixed-step", std::to_string(run.fixedStepMs),
                                     "--seed",       std::to_string(run.seed),
                                     "--frames",     std::to_string(run.frames)};
    if (!run.pack.empty()) {
        args.push_back("--play");
        args.push_back(run.pack);
    }
    if (!run.keys.empty()) {
        args.push_back("--input");
        args.push_back(fresh.Write("keys.txt", run.keys).string());
    }
    const fs::path shotFile =
        run.screenshotFile.empty() ? fresh.Path() / "shot.png" : run.screenshotFile;
    if (run.screenshot) {
        args.push_back("--screenshot");
        args.push_back(shotFile.string());
    }
    // The extra arguments come last, after the ones built here.
    args.insert(args.end(), run.extraArgs.begin(), run.extraArgs.end());
    PlayResult result;
    result.status = RunGame(args, &result.output);
    result.log = ReadAll(user / "Gemrake3.log");
    if (run.screenshot) {
        result.shot = DecodePicture(ReadAll(shotFile));
    }
    return result;
}

// The levels are written as test.gkp into the game's own temporary folder, and that pack is played
// directly with the generated data set.
LiveGame::LiveGame(const std::vector<LevelRecord>& levels, const std::string& keys,
                   uint32_t fixedStepMs) {
    CommandLine options;
    options.dataDir = GEMRAKE_GAMEDATA_DIR;
    options.play = WriteLevelPack(dir_, "test.gkp", levels).string();
    Start(options, keys, fixedStepMs);
}

// With a positive drawnFrame, the run is limited to that frame and given a screenshot path, so the
// picture kept is the one drawn then. The game is entered directly only when start-up succeeded.
LiveGame::LiveGame(EnteredFromMenus entered, const fs::path& data, const std::string& keys,
                   uint32_t fixedStepMs) {
    CommandLine options;
    options.dataDir = data;
    options.fast = true;
    if (entered.drawnFrame > 0) {
        // The frame a screenshot would keep is the one drawn.
        options.frames = entered.drawnFrame;
        options.screenshot = dir_ / "shot.png";
    }
    Start(options, keys, fixedStepMs);
    if (started_) {
        app_->EnterGame(false);
    }
}

// The user folder and its profiles file are written before Start builds the application.
LiveGame::LiveGame(const AtTheMenus& menus, const fs::path& data, const std::string& keys,
                   uint32_t fixedStepMs) {
    CommandLine options;
    options.dataDir = data;
    options.fast = true;
    fs::create_directories(UserDir());
    WriteProfiles(UserDir(), menus.profiles);
    Start(options, keys, fixedStepMs);
}

// The user folder, step length and seed 7 are fixed for every LiveGame. The messages object is
// handed to the application while messages_ keeps a pointer to it, and started_ is true when
// InitApp returns zero or more.
void LiveGame::Start(CommandLine options, const std::string& keys, uint32_t fixedStepMs) {
    options.userDir = dir_ / "user";
    options.fixedStepMs = fixedStepMs;
    options.seed = 7;
    if (!keys.empty()) {
        options.input = dir_.Write("keys.txt", keys);
    }
    auto messages = std::make_unique<CapturedMessages>();
    messages_ = messages.get();
    app_ = std::make_unique<Application>(options, std::move(messages));
    started_ = app_->InitApp() >= 0;
}

// Shutdown runs even when InitApp failed.
LiveGame::~LiveGame() {
    app_->Shutdown();
}

// Runs one frame of the application and counts it in frames_.
void LiveGame::Frame() {
    app_->RunFrame();
    ++frames_;
}

std::vector<uint32_t> LiveGame::Pixels() {
    return app_->Graphics().Backend()->ReadPixels();
}

std::string LiveGame::Log() const {
    return ReadAll(dir_ / "user" / "Gemrake3.log");
}

ImageResult DecodePicture(const std::string& bytes) {
    return DecodeImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Collects every match in log order. Each smatch points into log, so log must outlive the result;
// EndState copies its line out with str() before returning.
std::vector<std::smatch> LogLines(const std::string& log, const std::string& pattern) {
    std::vector<std::smatch> out;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(log.begin(), log.end(), re); it != std::sregex_iterator();
         ++it) {
        out.push_back(*it);
    }
    return out;
}

}  // namespace gemrake::test
