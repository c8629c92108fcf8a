#pragma once
// A creature of the level: one of the world's regular monsters (kind 1) or a stone
// creature (kinds 2 and 3). The level set-up creates them from their cells; the monster
// pass moves them.

#include "platform/types.h"
#include "world/level_grid.h"

namespace gemrake {

class Monster {
  public:
    // A regular monster of respawn group `group` (0..9) standing in the cell.
    static Monster Regular(int column, int row, int group, int id) {
        Monster m;
        m.kind = 1;
        m.group = group;
        m.appearing = true;
        m.Place(column, row, id);
        return m;
    }
    // A stone creature of kind 2 or 3 from its start code (142..145).
    static Monster Stone(int column, int row, int startCode, int kindNumber, int id) {
        Monster m;
        m.kind = kindNumber;
        m.startCode = startCode;
        m.direction = (startCode - CellCode::Stoneman) % 2;  // 142/144 left, 143/145 right
        m.Place(column, row, id);
        return m;
    }

    Occupant ToOccupant() const {
        return {kind, column, row, caughtInTrap, climbingOut, facingLeft};
    }

    int kind = 1;
    int group = 0;
    int startCode = 0;
    int ID = 0;
    double posx = 0.0;
    double posy_ground = 0.0;
    double posy = 0.0;
    int column = 0;
    int row = 0;
    int spawnColumn = 0;
    int spawnRow = 0;
    int direction = -1;
    bool facingLeft = false;
    bool appearing = false;
    bool caughtInTrap = false;
    bool climbingOut = false;
    bool finished = false;
    double alpha = 1.0;
    Rect collideRect;

  private:
    void Place(int c, int r, int id) {
        ID = id;
        spawnColumn = c;
        spawnRow = r;
        posx = c * 40 + 20;
        posy_ground = r * 40 + 40;
        posy = posy_ground;
        column = c;
        row = r;
    }
};

// Where the dead regular monsters of a group come back.
struct RespawnPoint {
    int column = 0;
    int row = 0;
    int pending = 0;
    double timer = 150.0;
};

}  // namespace gemrake
