// board/board.h: Board, the container of the board tiles, and the cycle
// coordinates they are named by.
//
// The coordinates themselves (see board/cycle_coordinates.h) are plain
// arithmetic that knows nothing of the scene. The statics here are the
// board's names for it and write what it notices to the log: each
// correction of a direction and offset as a debug line, an offset still out
// of range as an error. Only the neighbour sequence and tile positions
// depend on a board instance.
//
// Board is the base of the play board and of the editor board; both rebuild
// their tiles in Awake, the creation hook, which does nothing here.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/template.h"

class BoardTile;
class Piece;
class Board;

// The neighbours of one tile on one board, computed when enumerated: every
// enumeration works them out afresh (their debug lines included) through
// CycleCoordinates::Neighbours.
class AdjacentCoordinates {
public:
    class iterator {
    public:
        using value_type = engine::Vector2Int;
        using difference_type = std::ptrdiff_t;
        using reference = engine::Vector2Int;
        using pointer = void;
        using iterator_category = std::input_iterator_tag;

        iterator() = default; // the end
        engine::Vector2Int operator*() const { return _neighbours[_index]; }
        iterator& operator++() {
            ++_index;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            if (a.AtEnd() || b.AtEnd()) return a.AtEnd() == b.AtEnd();
            return a._board == b._board && a._index == b._index;
        }

    private:
        friend class AdjacentCoordinates;
        iterator(const Board& board, engine::Vector2Int coordinate);
        bool AtEnd() const { return _index >= _count; }

        const Board* _board = nullptr;
        std::array<engine::Vector2Int, 6> _neighbours{};
        int _count = 0;
        int _index = 0;
    };

    AdjacentCoordinates(const Board& board, engine::Vector2Int coordinate)
        : _board(&board), _coordinate(coordinate) {}

    iterator begin() const { return iterator(*_board, _coordinate); }
    iterator end() const { return iterator(); }

private:
    const Board* _board;
    engine::Vector2Int _coordinate;
};

class Board : public engine::Component {
public:
    // Raised after the board's own OnTileClicked, on every touch on one of
    // its tiles.
    engine::Event<BoardTile&> BoardTileClicked;

    // The tile a press at this screen point (pixels from the bottom left)
    // lands on: the main camera takes the point into the board's plane and
    // the board's own lattice names the cell. Null without a main camera,
    // off the board, and on a tile that takes no touch (Interaction off).
    BoardTile* TileAtScreenPoint(engine::Vector2 screen) const;
    // A touch on the tile at `coordinate`, as a finger, the cursor or the
    // phone's accessibility layer makes it: the board's own reaction
    // (OnTileClicked) first, then BoardTileClicked. ArgumentOutOfRangeError
    // for a coordinate the board has no tile for.
    void TouchTile(engine::Vector2Int coordinate);

    float CenterHeight() const { return _centerHeight; }
    int Cycles() const { return _cycles; }
    // The live tile list, in tile-index order.
    std::span<BoardTile* const> BoardTiles() const { return _boardTiles; }

    // The tile with that coordinate's tile index; ArgumentOutOfRangeError
    // when the index lies outside the list. A y beyond its cycle names a
    // tile of a later cycle.
    BoardTile& operator[](engine::Vector2Int coordinate) const;
    // Whether operator[] finds a tile for that coordinate.
    bool HasTile(engine::Vector2Int coordinate) const;

    // Destroys every tile (at the end of the frame) and builds a fresh set
    // from the tile template, one per coordinate of the board's cycles.
    void Refresh();
    // Grows or shrinks the board to `cycles` cycles, keeping the tiles both
    // sizes share and what stands on them: a level on another board comes up
    // without the shared tiles flickering. Tiles beyond go with their
    // objects at the end of the frame.
    void Resize(int cycles);
    // Seats a piece that stands nowhere on the tile at `to`, moving it there.
    void AddPiece(Piece& piece, engine::Vector2Int to);
    // Takes a piece off its tile; the piece stays in the scene where it is.
    virtual void RemovePiece(Piece& piece);
    // Moves a piece's seat to the tile at `to`; moving it on screen is the
    // caller's business.
    void MovePiece(Piece& piece, engine::Vector2Int to);
    // Starts every piece's hide and empties every tile.
    virtual void ResetBoard();

    // ---- cycle coordinates ----------------------------------------------

    // 1 for the centre, 6x for cycle x.
    static int GetTileCountForX(int x);
    static int GetTriAngularNumber(int i);
    // The index of the tile in a board's tile list: y for the centre,
    // 1 + 6·T(x − 1) + y otherwise.
    static long long GetTileIndex(engine::Vector2Int coordinate);
    // (−1, −1) for the centre, which has no direction.
    static void CoordinateToDirectionAndOffset(engine::Vector2Int coordinate, int& direction,
                                               int& offset);
    // Wraps an out-of-range offset along the cycle.
    static engine::Vector2Int DirectionOffsetToCoordinate(int direction, int offset, int x);
    // (direction, offset) with the offset brought into 0 … x − 1 by moving
    // across sides; an in-range offset leaves the direction as it was.
    static engine::Vector2Int GetCorrectedDirectionOffset(engine::Vector2Int directionAndOffset,
                                                          int x);
    // One step counter-clockwise / clockwise on the same cycle; (−1, −1)
    // for the centre.
    static engine::Vector2Int GetPreviousCoordinate(engine::Vector2Int coordinate);
    static engine::Vector2Int GetNextCoordinate(engine::Vector2Int coordinate);

    // The neighbouring tiles that exist on this board, in the flip rule's order.
    AdjacentCoordinates GetAdjacentCoordinates(engine::Vector2Int coordinate) const {
        return AdjacentCoordinates(*this, coordinate);
    }
    // The centre of the tile in the plane: neighbouring centres lie 2·h apart.
    engine::Vector2 GetPositionForCoordinate(engine::Vector2Int coordinate) const;

protected:
    // The creation hook: the boards that play or edit override it to Refresh.
    void Awake() override {}
    // The debug key F turns every seated piece over, about the sixty-degree
    // axis: one look at the keyboard a frame for the whole board.
    void Update() override;
    // The board's own reaction to a touch, before BoardTileClicked is raised.
    virtual void OnTileClicked(BoardTile&) {}
    // The flip rule's pieces turned over, animated: the piece on the tile and
    // every piece on an adjacent tile. `sense` +1 turns them as a touch does,
    // -1 as its revert (every axis reversed, so an undo visibly runs the
    // touch backwards). InvalidOperationError, changing nothing, when the
    // tile holds no piece.
    void FlipAround(engine::Vector2Int coordinate, float sense);

private:
    template <class>
    friend struct engine::SceneFields;

    // Builds the tiles of cycles `from` to _cycles - 1 at the end of the list.
    void AddTiles(int from);

    engine::Template<BoardTile> _boardTileTemplate;
    float _centerHeight = 1.f;
    int _cycles = 0;
    bool _debugCoordinate = false;
    std::vector<BoardTile*> _boardTiles;
};
