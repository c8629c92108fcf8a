// levelbot: plays a level of a pack by a written plan and records the game, so a level's
// solution can be made without playing it by hand. The plan says where to go and what to
// do ("go 12 5", "dig left", "use", "wait 40"); the bot runs the real game (the program's
// own Application, headless and without drawing) and at every frame presses the keys that
// carry the plan out, reading the hero's position from the game itself. The recording the
// game writes (--record) is the solution: a plain input script that the program replays.
//
//   levelbot --plan PLAN --level N --out SOLUTION [--data DIR] [--seed N] [--trace]
//
// A plan file holds the plans of one pack:
//
//   pack packs/standard/1_forest.gkp     ; the pack, as --play names it
//   seed 1                               ; the --seed of the recordings (default 1)
//   step 12                              ; the --fixed-step (default 12)
//   level 3                              ; the plan of level 3 follows
//   seed 4                               ; (inside a level) this level's seed
//   go 12 5                              ; walk, climb, hang and fall to cell (12, 5)
//   dig left                             ; dig to the lower left and wait for the dig
//   use                                  ; use the carried item
//   wait 40                              ; stand still for 40 frames
//   hold Left 10                         ; hold a key for 10 frames
//   until trapped                        ; wait for a monster in a hole (also: caught,
//                                        ;   gems N, frame N, free C R, hole C R,
//                                        ;   west C, east C, near D, below D)
//   ambush D                             ; when a monster comes within D columns in the
//                                        ;   hero's row, dig on its side; wait until it
//                                        ;   is in a hole
//   collect [N]                          ; take the nearest reachable gem, until none
//                                        ;   is left (or only N); with none in reach,
//                                        ;   wait on the floor of a monster that
//                                        ;   carries one
//   exit                                 ; go to the open exit and leave
//   reflex off                           ; no digging at monsters that come along the
//                                        ;   hero's row (on by default)
//   drops off                            ; no digging through floors to drop to the
//                                        ;   floor below on the way (on by default)
//
// Comments start with ';' or '#'.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "input/key_names.h"
#include "input/scripted_input.h"
#include "platform/file_system.h"
#include "world/level_pack.h"

namespace {

using namespace gemrake;

struct Step {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

struct Plan {
    std::string pack;
    uint32_t seed = 1;
    uint32_t stepMs = 12;
    std::vector<Step> steps;
};

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s) {
        w.push_back(s);
    }
    return w;
}

std::optional<Plan> ReadPlan(const std::string& file, int level, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = file + ": can't be read";
        return std::nullopt;
    }
    Plan plan;
    std::string line;
    int number = 0;
    int current = 0;
    bool found = false;
    while (std::getline(in, line)) {
        ++number;
        size_t cut = line.find_first_of(";#");
        if (cut != std::string::npos) {
            line.resize(cut);
        }
        std::vector<std::string> w = Words(line);
        if (w.empty()) {
            continue;
        }
        if (w[0] == "pack" && w.size() == 2) {
            plan.pack = w[1];
        } else if (w[0] == "seed" && w.size() == 2 && (current == 0 || current == level)) {
            // Before the first level: every level's seed; inside a level: that level's.
            plan.seed = uint32_t(std::stoul(w[1]));
        } else if (w[0] == "step" && w.size() == 2) {
            plan.stepMs = uint32_t(std::stoul(w[1]));
        } else if (w[0] == "level" && w.size() == 2) {
            current = std::stoi(w[1]);
            found = found || current == level;
        } else if (current == level) {
            Step s{w[0], std::vector<std::string>(w.begin() + 1, w.end()), number};
            plan.steps.push_back(s);
        }
    }
    if (plan.pack.empty() || !found) {
        *error = file + ": no pack line or no plan for level " + std::to_string(level);
        return std::nullopt;
    }
    return plan;
}

// ---------------------------------------------------------------------------------------
// Where the hero can go: cells it can stand in (on a floor, on a ladder, hanging from a
// bar), joined by runs, climbs, drops and falls, and by the teleports.

constexpr uint16_t kBrick = 1, kBrick2 = 2, kConcrete = 3, kLadder = 6, kHandBar = 8, kExitOpen = 9;

bool Solid(uint16_t c) {
    return c == kBrick || c == kBrick2 || c == kConcrete;
}
bool TeleportIn(uint16_t c) {
    return c >= 12 && c <= 26;
}

struct Cell {
    int c = 0;
    int r = 0;
    bool operator==(const Cell&) const = default;
};

enum class Move { None, Left, Right, Up, Down, DigLeft, DigRight };

// What a move costs the planner: digging takes long and leaves a hole.
int Cost(Move m) {
    return m == Move::DigLeft || m == Move::DigRight ? 6 : 1;
}

class Map {
  public:
    static constexpr int kBlocked = 1 << 20;

    explicit Map(const LevelGrid& grid, bool digDrops = true)
        : grid_(grid), digDrops_(digDrops) {
        danger_.fill(0);
    }

    // Cells near the monsters cost the planner more, so it goes round them when it can.
    void MarkDanger(const std::vector<Monster>& creatures) {
        for (const Monster& m : creatures) {
            if (m.finished || m.caughtInTrap) {
                continue;
            }
            // A monster about to climb out of its hole is as dangerous as a free one, one
            // row up.
            int row = m.row;
            if (!m.OnGround && !m.trapped && m.IsRegular()) {
                // Falling: the cells below it, down to where it lands, are no place to be.
                for (int r = m.row; r < std::min(30, m.row + 8); ++r) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (Inside(m.column + dc, r)) {
                            danger_[size_t((m.column + dc) * 30 + r)] = kBlocked;
                        }
                    }
                    if (Solid(At(m.column, r + 1))) {
                        break;
                    }
                }
            }
            if (m.OnLadder && m.IsRegular() && !m.trapped) {
                // Climbing: the cells of its ladder above and below it are where it comes
                // next, and the cell where it steps off at the top.
                for (int r = std::max(0, m.row - 3); r <= std::min(29, m.row + 3); ++r) {
                    if (Inside(m.column, r)) {
                        danger_[size_t(m.column * 30 + r)] = kBlocked;
                    }
                }
            }
            if (m.trapped) {
                if (!m.climbingOut && m.trapTimer > 60) {
                    continue;
                }
                row -= 1;
            }
            // A stone creature keeps to its row: a hero above or below it is safe.
            int rows = m.IsRegular() ? 1 : 0;
            for (int dc = -2; dc <= 2; ++dc) {
                for (int dr = -rows; dr <= rows; ++dr) {
                    int c = m.column + dc, r = row + dr;
                    if ((dr != 0 && std::abs(dc) > 1) || !Inside(c, r)) {
                        continue;
                    }
                    // Next to the monster: never; a cell further: only when there is no
                    // other way.
                    int& d = danger_[size_t(c * 30 + r)];
                    d = std::max(d, std::abs(dc) <= 1 ? kBlocked : 40);
                }
            }
        }
    }

    uint16_t At(int c, int r) const { return grid_.CellAt(c, r); }
    int Danger(Cell x) const { return danger_[size_t(x.c * 30 + x.r)]; }
    bool Inside(int c, int r) const { return c >= 0 && c < 40 && r >= 0 && r < 30; }

    bool CanStand(int c, int r) const {
        if (!Inside(c, r) || Solid(At(c, r))) {
            return false;
        }
        uint16_t here = At(c, r);
        uint16_t below = At(c, r + 1);
        // A monster held in a hole is a floor too.
        bool monsterInHole = (below == 101 || below == 102) && grid_.MonsterAt(c, r + 1) == 103;
        return Solid(below) || below == kLadder || here == kLadder || here == kHandBar ||
               here == kExitOpen || monsterInHole;
    }

    // Where a hero falling from (c, r) comes to rest.
    std::optional<Cell> Fall(int c, int r) const {
        for (; r < 30; ++r) {
            if (Solid(At(c, r))) {
                return std::nullopt;
            }
            if (CanStand(c, r)) {
                return Settle({c, r});
            }
        }
        return std::nullopt;
    }

    // A teleport entrance moves the hero on to its exit (the first in reading order).
    std::optional<Cell> Settle(Cell at) const {
        uint16_t code = At(at.c, at.r);
        if (!TeleportIn(code)) {
            return at;
        }
        for (int r = 0; r < 30; ++r) {
            for (int c = 0; c < 40; ++c) {
                if (At(c, r) == code + 15) {
                    return CanStand(c, r) ? std::optional<Cell>(Cell{c, r}) : Fall(c, r + 1);
                }
            }
        }
        return at;
    }

    std::vector<std::pair<Move, Cell>> Next(Cell at) const {
        std::vector<std::pair<Move, Cell>> out;
        auto add = [&](Move m, std::optional<Cell> to) {
            // Never into a hole to stay: it grows shut. A hole in a wall (a bomb's) is
            // walked through while it is open.
            uint16_t code = to ? At(to->c, to->r) : 0;
            bool through =
                code == 101 && to && to->r == at.r && (m == Move::Left || m == Move::Right);
            if (to && ((code != 101 && code != 102) || through)) {
                out.emplace_back(m, *to);
            }
        };
        for (int d : {-1, 1}) {
            int c = at.c + d;
            if (Inside(c, at.r) && !Solid(At(c, at.r))) {
                add(d < 0 ? Move::Left : Move::Right,
                    CanStand(c, at.r) ? Settle({c, at.r}) : Fall(c, at.r + 1));
            }
        }
        // Digging a hole beside and dropping through it.
        for (int d : {-1, 1}) {
            if (!digDrops_) {
                break;
            }
            int c = at.c + d;
            uint16_t side = At(c, at.r);
            uint16_t target = At(c, at.r + 1);
            if (Inside(c, at.r + 1) && !Solid(side) && side != kLadder && side != kHandBar &&
                side != 102 && (target == kBrick || target == kBrick2)) {
                // Only a hole to drop through: one over solid ground holds the hero
                // until it grows shut.
                uint16_t under = At(c, at.r + 2);
                if (!Solid(under)) {
                    add(d < 0 ? Move::DigLeft : Move::DigRight,
                        under == kLadder ? std::optional<Cell>(Cell{c, at.r + 1})
                                         : Fall(c, at.r + 2));
                }
            }
        }
        uint16_t here = At(at.c, at.r);
        if (here == kLadder && Inside(at.c, at.r - 1) && !Solid(At(at.c, at.r - 1))) {
            add(Move::Up, Cell{at.c, at.r - 1});
        }
        uint16_t below = At(at.c, at.r + 1);
        if (below == kLadder) {
            add(Move::Down, Cell{at.c, at.r + 1});
        } else if ((here == kHandBar || here == kLadder) && Inside(at.c, at.r + 1) &&
                   !Solid(below)) {
            add(Move::Down, Fall(at.c, at.r + 1));
        }
        return out;
    }

    // Every cell reachable from `from`: its distance in moves and the first move of a
    // shortest way there.
    struct Ways {
        std::array<int, 1200> distance;
        std::array<Move, 1200> first{};
        static size_t Index(Cell x) { return size_t(x.c * 30 + x.r); }
        // Reached, or fallen through on the way somewhere (a gem there is taken).
        int To(Cell x) const {
            int d = distance[Index(x)];
            return d >= 0 ? d : passed[Index(x)];
        }
        std::array<int, 1200> passed;
        std::array<Move, 1200> passedFirst{};
        Move FirstTo(Cell x) const {
            return distance[Index(x)] >= 0 ? first[Index(x)] : passedFirst[Index(x)];
        }
    };
    Ways Search(Cell from) const {
        Ways w;
        w.distance.fill(-1);
        w.passed.fill(-1);
        using Entry = std::pair<int, int>;  // cost, cell index
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
        std::array<int, 1200> best;
        best.fill(1 << 30);
        best[Ways::Index(from)] = 0;
        queue.push({0, int(Ways::Index(from))});
        while (!queue.empty()) {
            auto [cost, index] = queue.top();
            queue.pop();
            if (w.distance[size_t(index)] >= 0) {
                continue;
            }
            w.distance[size_t(index)] = cost;
            Cell at{index / 30, index % 30};
            for (auto [move, to] : Next(at)) {
                size_t i = Ways::Index(to);
                if (danger_[i] >= kBlocked) {
                    continue;
                }
                int c = cost + Cost(move) + danger_[i];
                if (w.distance[i] >= 0 || c >= best[i]) {
                    continue;
                }
                best[i] = c;
                w.first[i] = at == from ? move : w.first[size_t(index)];
                queue.push({c, int(i)});
                // The cells a fall to `to` goes through, above it in its column.
                int top = to.c == at.c ? at.r + 1 : at.r;
                for (int r = top; r < to.r; ++r) {
                    size_t p = Ways::Index({to.c, r});
                    if (w.passed[p] < 0 || c < w.passed[p]) {
                        w.passed[p] = c;
                        w.passedFirst[p] = w.first[i];
                    }
                }
            }
        }
        return w;
    }

    // The nearest reachable cell away from every monster, for a hero standing in danger
    // with nowhere to go.
    std::optional<Cell> SafeCell(const Ways& w) const {
        std::optional<Cell> best;
        for (int c = 0; c < 40; ++c) {
            for (int r = 0; r < 30; ++r) {
                Cell x{c, r};
                int d = w.To(x);
                if (d > 0 && danger_[Ways::Index(x)] == 0 && (!best || d < w.To(*best))) {
                    best = x;
                }
            }
        }
        return best;
    }

    // The first move of a shortest way from `from` to `to`, or None.
    Move FirstMove(Cell from, Cell to) const {
        Ways w = Search(from);
        return from == to || w.To(to) < 0 ? Move::None : w.FirstTo(to);
    }

  private:
    const LevelGrid& grid_;
    bool digDrops_ = true;
    std::array<int, 1200> danger_;
};

// ---------------------------------------------------------------------------------------

class Bot {
  public:
    Bot(Application& app, ScriptedInput& input, Plan plan, bool trace)
        : app_(app), input_(input), plan_(std::move(plan)), trace_(trace) {}

    // Runs at the start of every frame: decides the keys of this frame.
    void Frame(long frame) {
        frame_ = frame;
        if (app_.Context().appState != AppState::InGame || frame == 0) {
            return;
        }
        GameSession& s = app_.Session();
        if (s.levelComplete) {
            // The recording has its completion line; a few frames more and stop.
            if (++afterComplete_ > 3) {
                app_.RequestQuit();
            }
            Press({});
            return;
        }
        if (s.hero.dead || s.restartState != 0) {
            if (!dying_) {
                dying_ = true;
                ++deaths_;
                if (deathReported_) {
                    std::fprintf(stderr, "frame %ld: the hero died again (death %d)\n", frame,
                                 deaths_);
                }
            }
            if (!deathReported_) {
                std::fprintf(stderr, "frame %ld: the hero died (step %zu, plan line %d)\n", frame,
                             index_, index_ < plan_.steps.size() ? plan_.steps[index_].line : 0);
                deathReported_ = true;
            }
        } else {
            dying_ = false;
        }
        if (trace_ && frame % 50 == 0) {
            std::string line = "frame " + std::to_string(frame) + ": hero " +
                               std::to_string(int(s.hero.posx / 40)) + "," +
                               std::to_string(int((s.hero.posy_ground - 1) / 40));
            for (const Monster& m : s.creatures) {
                line += " | m" + std::to_string(m.kind) + " " + std::to_string(m.column) + "," +
                        std::to_string(m.row) + (m.trapped ? " trapped" : "") +
                        (m.finished ? " dead" : "") + (m.carryingGem ? " gem" : "");
            }
            line += " item " + std::to_string(s.carriedItem) + " bombs " +
                    std::to_string(s.bombs.size());
            std::fprintf(stderr, "%s  gems %d  (x %.1f feet %.1f%s%s%s)\n", line.c_str(),
                         s.gemsRemaining, s.hero.posx, s.hero.posy_ground,
                         s.hero.OnGround ? " ground" : "", s.hero.inputLocked ? " locked" : "",
                         s.hero.OnLadder ? " ladder" : "");
        }
        std::set<int> keys;
        if (reflex_ && Reflex(s, keys)) {
            Press(keys);
            return;
        }
        while (index_ < plan_.steps.size()) {
            const Step& step = plan_.steps[index_];
            if (stepFrame_ < 0) {
                stepFrame_ = frame;
                if (trace_) {
                    std::fprintf(stderr, "frame %ld: line %d: %s\n", frame, step.line,
                                 step.verb.c_str());
                }
            }
            keys.clear();
            if (!Run(step, s, keys)) {
                break;
            }
            ++index_;
            stepFrame_ = -1;
            state_ = 0;
        }
        if (index_ >= plan_.steps.size() && !done_) {
            done_ = true;
            doneFrame_ = frame;
        }
        if (done_ && frame - doneFrame_ > 1500) {
            std::fprintf(stderr, "frame %ld: the plan is done but the level is not\n", frame);
            failed_ = true;
            app_.RequestQuit();
        }
        if (stepFrame_ >= 0 && frame - stepFrame_ > 12000) {
            std::fprintf(stderr, "frame %ld: plan line %d takes too long; hero at (%.1f, %.1f)\n",
                         frame, plan_.steps[index_].line, s.hero.posx, s.hero.posy_ground);
            failed_ = true;
            app_.RequestQuit();
        }
        Press(keys);
    }

    bool Failed() const { return failed_ || deathReported_; }

  private:
    static int Key(const char* name) { return *DikFromName(name); }

    void Press(const std::set<int>& keys) {
        for (int k : held_) {
            if (!keys.count(k)) {
                Append(ScriptStep::Kind::KeyUp, k);
            }
        }
        for (int k : keys) {
            if (!held_.count(k)) {
                Append(ScriptStep::Kind::KeyDown, k);
            }
        }
        held_ = keys;
    }

    void Append(ScriptStep::Kind kind, int code) {
        ScriptStep s;
        s.frame = frame_;
        s.kind = kind;
        s.code = code;
        input_.Append(s);
    }

    // A monster coming at the hero along its row, two to four cells away: dig a hole in
    // its way (when the ground there can be dug).
    bool Reflex(GameSession& s, std::set<int>& keys) {
        const Hero& h = s.hero;
        if (!HeroFree(h) || (lastDig_ && frame_ - *lastDig_ < 40)) {
            return false;
        }
        Cell at = HeroCell(h);
        Map map(s.grid);
        for (const Monster& m : s.creatures) {
            if (!m.IsRegular() || m.finished || m.trapped || m.appearing || !m.OnGround ||
                m.row != at.r) {
                continue;
            }
            int d = m.column - at.c;
            bool coming = (d > 0 && m.direction == 0) || (d < 0 && m.direction == 1);
            // A hole takes about 40 ticks to open fully; a monster that reaches it sooner
            // walks over it and closes it. One that must first step back a cell is met
            // a little further out.
            int side = d > 0 ? 1 : -1;
            uint16_t target = map.At(at.c + side, at.r + 1);
            bool taken = (target == 101 || target == 102) &&
                         s.grid.MonsterAt(at.c + side, at.r + 1) == 103;
            if (std::abs(d) < 4 || std::abs(d) > (taken ? 8 : 6) || !coming) {
                continue;
            }
            // A hole on the way stops the monster, unless another monster already fills
            // it: then it walks over that one's head.
            bool holeBetween = false;
            for (int c = at.c + side; c != m.column; c += side) {
                uint16_t under = map.At(c, at.r + 1);
                holeBetween = holeBetween || ((under == 101 || under == 102) &&
                                              s.grid.MonsterAt(c, at.r + 1) != 103);
            }
            if (holeBetween) {
                continue;
            }
            if (taken) {
                // The hole beside the hero holds the monster before this one: step back a
                // cell, so the ground the hero stood on can be dug in its way.
                uint16_t back = map.At(at.c - side, at.r);
                uint16_t backFloor = map.At(at.c - side, at.r + 1);
                uint16_t here = map.At(at.c, at.r + 1);
                if (!Solid(back) && Solid(backFloor) && (here == kBrick || here == kBrick2) &&
                    map.At(at.c, at.r) != kLadder && map.At(at.c, at.r) != kHandBar) {
                    keys.insert(Key(side > 0 ? "Left" : "Right"));
                    if (trace_ && frame_ % 10 == 0) {
                        std::fprintf(stderr, "frame %ld: reflex step back\n", frame_);
                    }
                    return true;
                }
                continue;
            }
            uint16_t beside = map.At(at.c + side, at.r);
            if (!Solid(beside) && beside != kLadder && beside != kHandBar &&
                (target == kBrick || target == kBrick2)) {
                keys.insert(Key(side < 0 ? "Z" : "X"));
                lastDig_ = frame_;
                if (trace_) {
                    std::fprintf(stderr, "frame %ld: reflex dig %s\n", frame_,
                                 side < 0 ? "left" : "right");
                }
                return true;
            }
        }
        return false;
    }

    // Nothing to take: a monster carries a gem, or the gems left are beyond monsters that
    // stand in the way. Wait for the nearest such monster on its own floor, a few cells
    // away on diggable ground, so that it comes along the row into a hole.
    std::optional<Cell> Hunt(GameSession& s, const Map& map, const Map::Ways& ways) const {
        bool anyCarried = false;
        for (const Monster& m : s.creatures) {
            anyCarried = anyCarried || (m.carryingGem && !m.finished);
        }
        std::optional<Cell> best;
        for (const Monster& m : s.creatures) {
            if (!m.IsRegular() || m.finished || m.trapped || (anyCarried && !m.carryingGem)) {
                continue;
            }
            for (int dc = -8; dc <= 8; ++dc) {
                Cell x{m.column + dc, m.row};
                if (std::abs(dc) < 5 || !map.Inside(x.c, x.r) || map.Danger(x) > 0) {
                    continue;
                }
                uint16_t below = map.At(x.c, x.r + 1);
                if (below != kBrick && below != kBrick2) {
                    continue;
                }
                int d = ways.To(x);
                if (d >= 0 && (!best || d < ways.To(*best))) {
                    best = x;
                }
            }
        }
        return best;
    }

    Cell HeroCell(const Hero& h) const { return {int(h.posx / 40), int((h.posy_ground - 1) / 40)}; }

    bool HeroFree(const Hero& h) const {
        return h.OnGround && !h.inputLocked && !h.teleporting && !h.appearing && !h.dead &&
               !h.digLeft && !h.digRight && !h.hammerBlow;
    }

    // Steps toward `goal`; true when the hero stands there, centred.
    bool GoTo(GameSession& s, Cell goal, std::set<int>& keys) {
        const Hero& h = s.hero;
        if (!HeroFree(h)) {
            return false;
        }
        Map map(s.grid, drops_);
        Cell at = HeroCell(h);
        map.MarkDanger(s.creatures);
        double footLine = (at.r + 1) * 40.0;
        bool onLadder = map.At(at.c, at.r) == kLadder;
        if (at == goal) {
            double dx = goal.c * 40 + 20 - h.posx;
            if (onLadder && std::fabs(h.posy_ground - footLine) > 1.5) {
                keys.insert(Key(h.posy_ground < footLine ? "Down" : "Up"));
                return false;
            }
            if (std::fabs(dx) > 0.8) {
                keys.insert(Key(dx > 0 ? "Right" : "Left"));
                return false;
            }
            return true;
        }
        if (TeleportIn(map.At(at.c, at.r))) {
            // On an entrance: to its centre, where it takes the hero.
            keys.insert(Key(at.c * 40 + 20 > h.posx ? "Right" : "Left"));
            return false;
        }
        Map::Ways ways = map.Search(at);
        Move m = ways.To(goal) < 0 ? Move::None : ways.FirstTo(goal);
        if (m == Move::None && map.Danger(at) > 0) {
            // Nowhere to go and a monster close: step away first.
            if (std::optional<Cell> safe = map.SafeCell(ways)) {
                m = ways.FirstTo(*safe);
            }
        }
        if (trace_ && frame_ % 50 == 0) {
            std::fprintf(stderr, "  go %d,%d from %d,%d: move %d\n", goal.c, goal.r, at.c, at.r,
                         int(m));
            if (m == Move::None) {
                for (auto [mv, to] : map.Next(at)) {
                    std::fprintf(stderr, "    next %d -> %d,%d danger %d\n", int(mv), to.c, to.r,
                                 map.Danger(to));
                }
            }
        }
        if ((m == Move::Left || m == Move::Right) && onLadder &&
            std::fabs(h.posy_ground - footLine) > 1.5) {
            m = h.posy_ground < footLine ? Move::Down : Move::Up;
        }
        switch (m) {
            case Move::Left:
                keys.insert(Key("Left"));
                break;
            case Move::Right:
                keys.insert(Key("Right"));
                break;
            case Move::Up:
                keys.insert(Key("Up"));
                break;
            case Move::Down:
                keys.insert(Key("Down"));
                break;
            case Move::DigLeft:
            case Move::DigRight:
                // A tap: the dig locks the hero until it is done.
                if (!lastDig_ || frame_ - *lastDig_ > 2) {
                    if (trace_) {
                        std::fprintf(stderr, "frame %ld: dig on the way to %d,%d\n", frame_, goal.c,
                                     goal.r);
                    }
                    keys.insert(Key(m == Move::DigLeft ? "Z" : "X"));
                    lastDig_ = frame_;
                }
                break;
            case Move::None:
                break;  // no way now: wait (a hole may have to open, a ladder appear)
        }
        return false;
    }

    std::optional<Cell> ExitCell(GameSession& s) const {
        for (int r = 0; r < 30; ++r) {
            for (int c = 0; c < 40; ++c) {
                if (s.grid.CellAt(c, r) == kExitOpen) {
                    return Cell{c, r};
                }
            }
        }
        return std::nullopt;
    }

    int Arg(const Step& step, size_t i) const {
        return i < step.args.size() ? std::stoi(step.args[i]) : 0;
    }

    // One step of the plan; true when it is done.
    bool Run(const Step& step, GameSession& s, std::set<int>& keys) {
        const Hero& h = s.hero;
        long elapsed = frame_ - stepFrame_;
        if (step.verb == "go") {
            return GoTo(s, {Arg(step, 0), Arg(step, 1)}, keys);
        }
        if (step.verb == "collect") {
            // The nearest gem the hero can reach, until none is left. A gem in a brick is
            // reached by standing beside and above it, digging it open and dropping
            // through (only where there is room below to drop into).
            if (s.gemsRemaining <= Arg(step, 0)) {
                return true;
            }
            if (!HeroFree(h)) {
                return false;
            }
            Map map(s.grid, drops_);
            map.MarkDanger(s.creatures);
            Cell here = HeroCell(h);
            Map::Ways ways = map.Search(here);
            std::optional<Cell> best;
            int bestCost = 0;
            int digSide = 0;  // for a buried gem: dig to this side from `best`
            auto consider = [&](Cell at, int cost, int side) {
                if (cost >= 0 && (!best || cost < bestCost)) {
                    best = at;
                    bestCost = cost;
                    digSide = side;
                }
            };
            for (const Gem& g : s.gems) {
                if (g.finished) {
                    continue;
                }
                Cell at{g.column, g.row};
                uint16_t code = map.At(at.c, at.r);
                if (code != kBrick && code != kBrick2) {
                    consider(at, ways.To(at), 0);
                    continue;
                }
                uint16_t above = map.At(at.c, at.r - 1);
                if (Solid(map.At(at.c, at.r + 1)) || Solid(above) || above == kLadder ||
                    above == kHandBar) {
                    continue;
                }
                for (int side : {-1, 1}) {
                    Cell stand{at.c - side, at.r - 1};
                    int d = ways.To(stand);
                    consider(stand, d < 0 ? -1 : d + 6, side);
                }
            }
            if (!best && map.Danger(here) > 0) {
                best = map.SafeCell(ways);
            }
            if (!best) {
                best = Hunt(s, map, ways);
            }
            if (best && digSide != 0 && here == *best && GoTo(s, *best, keys)) {
                keys.insert(Key(digSide < 0 ? "Z" : "X"));
                lastDig_ = frame_;
            } else if (best) {
                GoTo(s, *best, keys);
            } else if (trace_ && frame_ % 50 == 0) {
                for (auto [mv, to] : map.Next(here)) {
                    std::fprintf(stderr, "  next %d -> %d,%d danger %d reach %d\n", int(mv), to.c,
                                 to.r, map.Danger(to), ways.To(to));
                }
                for (const Gem& g : s.gems) {
                    std::fprintf(stderr, "  gem %d,%d%s reach %d\n", g.column, g.row,
                                 g.finished ? " taken" : "", ways.To({g.column, g.row}));
                }
            }
            return false;
        }
        if (step.verb == "ambush") {
            // Wait for a monster within N columns in the hero's row, dig a hole on its
            // side and wait until it has fallen in.
            if (state_ == 0) {
                if (!HeroFree(h)) {
                    return false;
                }
                Cell at = HeroCell(h);
                for (const Monster& m : s.creatures) {
                    if (m.IsRegular() && !m.finished && !m.trapped && m.row == at.r &&
                        std::abs(m.column - at.c) <= Arg(step, 0) &&
                        std::abs(m.column - at.c) >= 3) {
                        keys.insert(Key(m.column < at.c ? "Z" : "X"));
                        state_ = 1;
                        break;
                    }
                }
                return false;
            }
            if (state_ == 1) {
                state_ = 2;
                return false;
            }
            for (const Monster& m : s.creatures) {
                if (m.trapped && !m.finished) {
                    return HeroFree(h);
                }
            }
            return false;
        }
        if (step.verb == "exit") {
            std::optional<Cell> exit = ExitCell(s);
            if (!exit) {
                return false;
            }
            GoTo(s, *exit, keys);
            return false;  // the level's end stops the bot
        }
        if (step.verb == "reflex") {
            reflex_ = step.args.at(0) == "on";
            return true;
        }
        if (step.verb == "drops") {
            drops_ = step.args.at(0) == "on";
            return true;
        }
        if (step.verb == "wait") {
            return elapsed >= Arg(step, 0);
        }
        if (step.verb == "hold") {
            if (elapsed >= Arg(step, 1)) {
                return true;
            }
            keys.insert(Key(step.args.at(0).c_str()));
            return false;
        }
        if (step.verb == "dig" || step.verb == "use") {
            // Press once the hero can act, release the next frame, then wait for the dig.
            // An item that stays held (its cooldown was still running) is pressed again.
            if (state_ == 0) {
                if (!HeroFree(h)) {
                    return false;
                }
                keys.insert(Key(step.verb == "use"          ? "Space"
                                : step.args.at(0) == "left" ? "Z"
                                                            : "X"));
                heldItem_ = s.carriedItem;
                state_ = 1;
                return false;
            }
            if (state_ == 1) {
                state_ = 2;
                return false;
            }
            if (step.verb == "use" && heldItem_ != 0 && s.carriedItem == heldItem_) {
                state_ = 0;
                return false;
            }
            return HeroFree(h);
        }
        if (step.verb == "until") {
            const std::string& what = step.args.at(0);
            if (what == "trapped") {
                for (const Monster& m : s.creatures) {
                    if (m.trapped && !m.climbingOut && !m.finished) {
                        return true;
                    }
                }
                return false;
            }
            if (what == "caught") {
                for (const Monster& m : s.creatures) {
                    if (m.caughtInTrap) {
                        return true;
                    }
                }
                return false;
            }
            if (what == "west" || what == "east") {
                // A live monster at or beyond a column.
                for (const Monster& m : s.creatures) {
                    if (!m.finished &&
                        (what == "west" ? m.column <= Arg(step, 1) : m.column >= Arg(step, 1))) {
                        return true;
                    }
                }
                return false;
            }
            if (what == "near") {
                // A live monster within D columns of the hero in the hero's row.
                Cell at = HeroCell(h);
                for (const Monster& m : s.creatures) {
                    if (!m.finished && m.row == at.r && std::abs(m.column - at.c) <= Arg(step, 1)) {
                        return true;
                    }
                }
                return false;
            }
            if (what == "below") {
                // A live monster in the row under the hero, within D columns and walking
                // toward the hero's column (for a bomb dropped onto a passing creature).
                Cell at = HeroCell(h);
                for (const Monster& m : s.creatures) {
                    int d = m.column - at.c;
                    bool coming = (d > 0 && m.facingLeft) || (d < 0 && !m.facingLeft);
                    if (!m.finished && m.row == at.r + 1 && std::abs(d) <= Arg(step, 1) &&
                        coming) {
                        return true;
                    }
                }
                return false;
            }
            if (what == "gems") {
                return s.gemsRemaining <= Arg(step, 1);
            }
            if (what == "frame") {
                return frame_ >= Arg(step, 1);
            }
            if (what == "hole") {
                return s.grid.CellAt(Arg(step, 1), Arg(step, 2)) == 101 &&
                       s.grid.HoleDepthAt(Arg(step, 1), Arg(step, 2)) >= 40;
            }
            if (what == "free") {
                // No monster within two cells of (C, R).
                for (const Monster& m : s.creatures) {
                    if (!m.finished && std::abs(m.column - Arg(step, 1)) <= 2 &&
                        std::abs(m.row - Arg(step, 2)) <= 1) {
                        return false;
                    }
                }
                return true;
            }
        }
        std::fprintf(stderr, "plan line %d: unknown step \"%s\"\n", step.line, step.verb.c_str());
        failed_ = true;
        app_.RequestQuit();
        return false;
    }

    Application& app_;
    ScriptedInput& input_;
    Plan plan_;
    bool trace_ = false;
    size_t index_ = 0;
    long stepFrame_ = -1;
    int state_ = 0;
    long frame_ = 0;
    std::set<int> held_;
    std::optional<long> lastDig_;
    bool reflex_ = true;
    bool dying_ = false;  // the hero is dead or the level is restarting
    int deaths_ = 0;
    bool drops_ = true;
    int heldItem_ = 0;
    int afterComplete_ = 0;
    bool done_ = false;
    long doneFrame_ = 0;
    bool failed_ = false;
    bool deathReported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::string planFile, out, data;
    int level = 0;
    bool trace = false;
    std::optional<uint32_t> seedOverride;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--plan") {
            planFile = next();
        } else if (a == "--level") {
            level = std::atoi(next().c_str());
        } else if (a == "--out") {
            out = next();
        } else if (a == "--data") {
            data = next();
        } else if (a == "--seed") {
            seedOverride = uint32_t(std::stoul(next()));
        } else if (a == "--trace") {
            trace = true;
        } else {
            std::fprintf(stderr, "levelbot: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (planFile.empty() || out.empty() || level < 1) {
        std::fprintf(
            stderr,
            "usage: levelbot --plan PLAN --level N --out SOLUTION [--data DIR] [--trace]\n");
        return 2;
    }
    std::string error;
    std::optional<Plan> plan = ReadPlan(planFile, level, &error);
    if (!plan) {
        std::fprintf(stderr, "levelbot: %s\n", error.c_str());
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    char userTemplate[] = "/tmp/levelbot-XXXXXX";
    if (!mkdtemp(userTemplate)) {
        std::fprintf(stderr, "levelbot: no temporary folder\n");
        return 1;
    }
    std::filesystem::path userDir = userTemplate;
    CommandLine options;
    if (!data.empty()) {
        options.dataDir = data;
    }
    options.userDir = userDir;
    options.play = plan->pack;
    options.level = level;
    options.seed = seedOverride ? *seedOverride : plan->seed;
    options.fixedStepMs = plan->stepMs;
    options.record = out;
    options.fast = true;
    options.frames = 200000;
    Application app(options);
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput& script = *input;
    app.SetScriptedInput(std::move(input));
    Bot bot(app, script, *plan, trace);
    app.SetFrameHook([&](long frame) { bot.Frame(frame); });
    app.Run();
    std::string log = ReadTextFile(userDir / "Gemrake3.log").value_or("");
    std::error_code ec;
    std::filesystem::remove_all(userDir, ec);
    size_t done = log.find(" completed (");
    if (done == std::string::npos || bot.Failed()) {
        std::fprintf(stderr, "levelbot: level %d not solved cleanly\n", level);
        size_t end = log.find("Play ends");
        if (end != std::string::npos) {
            std::fprintf(stderr, "%s", log.substr(end, log.find('\n', end) - end + 1).c_str());
        }
        return 1;
    }
    size_t start = log.rfind('\n', done) + 1;
    std::printf("%s", log.substr(start, log.find('\n', done) - start + 1).c_str());
    return 0;
}
