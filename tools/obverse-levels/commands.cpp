// tools/obverse-levels/commands.cpp: validate, solve, show and generate.
#include "tools/obverse-levels/commands.h"

#include "levels/calendar_date.h"
#include "levels/chapters.h"
#include "levels/daily_puzzle.h"
#include "levels/endless_puzzle.h"
#include "levels/level_book_json.h"
#include "levels/level_code.h"
#include "levels/level_geometry.h"
#include "levels/level_shape.h"
#include "levels/level_solver.h"
#include "obverse_version.h"
#include "tools/obverse-levels/generator.h"
#include "tools/obverse-levels/hex_mask.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace ObverseLevels {

namespace {

// No --cycles: each level on the board its record names.
constexpr int kOwnCycles = 0;
// Highest value the --cycles option accepts. It bounds that option alone: the game's own range,
// ILevel::MIN_CYCLES to MAX_CYCLES, is tested in Validate, and there only for levels on the board
// their record names.
constexpr int kMaxCycles = 64;

// Printed to the error stream when a command gets the wrong number of words, and to the output
// when help is asked for. An option added here must also enter the sets built in Run, or Split
// refuses it.
constexpr const char* kUsage =
    "usage: obverse-levels validate FILE [--cycles N]\n"
    "       obverse-levels solve FILE LEVEL [--cycles N]\n"
    "       obverse-levels show FILE LEVEL [--cycles N]\n"
    "       obverse-levels generate FILE [--seed N] [--cycles N] [--force]\n"
    "       obverse-levels report FILE\n"
    "       obverse-levels code FILE LEVEL\n"
    "       obverse-levels decode CODE\n"
    "       obverse-levels daily YYYY-MM-DD\n"
    "       obverse-levels endless easy|medium|hard [--seed N] [--count N]\n"
    "       obverse-levels --help | --version\n"
    "\n"
    "validate  checks every level: pieces on its board (its _cycles, 3 to 6, else 5; --cycles N\n"
    "          puts every level on N), one per tile,\n"
    "          not solved at the start, stored moves on pieces that solve it in the fewest\n"
    "          touches, no two levels on one shape (turned or mirrored); exits 0 only when\n"
    "          every level passes\n"
    "report    per chapter: its boards, the length of each level's shortest solution in order,\n"
    "          and how many of its shapes have each kind of symmetry\n"
    "solve     prints a shortest solution of one level\n"
    "show      draws one level: o/x unflipped/flipped pieces, capitals where the stored\n"
    "          solution touches\n"
    "generate  writes the game's levels, made from the authored shapes, to FILE; an existing\n"
    "          FILE is replaced only with --force, and then kept beside as FILE.bak; levels\n"
    "          61 to 240 come from the chapters' recipes\n"
    "code      prints the level code of one level, to pass on or play with --code\n"
    "decode    prints the level of a code as a level book of one level\n"
    "daily     prints the daily puzzle of that day as a level book of one level\n"
    "endless   prints N levels (default 10) of the endless run with that seed (default 1)\n";

std::string Tile(engine::Vector2Int c) {
    return fmt::format("({}, {})", c.x, c.y);
}

// Puts a space before each tile but the first, so no tiles give an empty string and two give "(0,
// 1) (2, -1)".
std::string Tiles(const std::vector<engine::Vector2Int>& tiles) {
    std::string s;
    for (auto t : tiles)
        s += (s.empty() ? "" : " ") + Tile(t);
    return s;
}

// Reads the whole text as a number of type T, or gives nothing. "12" is 12; "", "12x", "+5" and "
// 5" are refused, as is a value too large for T. With an unsigned T, as for seeds, "-1" is refused
// too, instead of wrapping round to a huge number.
template <class T>
std::optional<T> Number(const std::string& text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error code catches text that does not start with a number and values out of range. The
    // end pointer catches what follows a number: for "12x" parsing succeeds but stops at the x.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The command line split into words and --options with their values.
struct CommandLine {
    // The command itself is words[0], so FILE is words[1] and LEVEL is words[2]. The word counts
    // the commands check include it.
    std::vector<std::string> words;
    // Keyed by the name with its dashes. An option given twice keeps its last value.
    std::map<std::string, std::string> options;
};

// `flags` take no value; they are stored with an empty one.
std::optional<CommandLine> Split(const std::vector<std::string>& args,
                                 const std::set<std::string>& known,
                                 const std::set<std::string>& flags, std::ostream& err) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The prefix test looks at position 0 alone, so "a--b" and "-5" are words. Options may
        // stand before, between or after the words that follow the command.
        if (args[i].rfind("--", 0) != 0) {
            line.words.push_back(args[i]);
            continue;
        }
        if (flags.count(args[i])) {
            line.options[args[i]] = "";
            continue;
        }
        if (!known.count(args[i])) {
            err << "obverse-levels: unknown option " << args[i] << "\n";
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: in "--seed --force" the
        // text "--force" becomes the seed, which Number then refuses. The extra step of i below
        // keeps the value from being read again as a word.
        if (i + 1 == args.size()) {
            err << "obverse-levels: " << args[i] << " needs a value\n";
            return std::nullopt;
        }
        line.options[args[i]] = args[i + 1];
        ++i;
    }
    return line;
}

// Three outcomes: nothing after a bad value, whose message is already printed; kOwnCycles when the
// option is absent; else the number given. As the range starts at 1, "--cycles 0" is refused and
// cannot be mistaken for an absent option.
std::optional<int> Cycles(const CommandLine& line, std::ostream& err) {
    auto it = line.options.find("--cycles");
    if (it == line.options.end()) return kOwnCycles;
    auto cycles = Number<int>(it->second);
    if (!cycles || *cycles < 1 || *cycles > kMaxCycles) {
        err << "obverse-levels: --cycles takes a number from 1 to " << kMaxCycles << ", not "
            << it->second << "\n";
        return std::nullopt;
    }
    return cycles;
}

// The --cycles of a command that takes `words` words, or nothing once the
// usage or the bad value has been printed.
std::optional<int> CommandCycles(const CommandLine& line, std::size_t words, std::ostream& err) {
    // This count is what lets the callers read words[1], and words[2] for the commands with a
    // LEVEL, without another check.
    if (line.words.size() != words) {
        err << kUsage;
        return std::nullopt;
    }
    return Cycles(line, err);
}

// Turns a LevelBookError into a message and an empty result, which the commands answer with
// PROBLEMS, not USAGE: the command line was well formed, the file was not. Other kinds of
// exception pass through.
std::optional<Levels> LoadBook(const std::string& path, std::ostream& err) {
    try {
        return LevelBookJson::Load(path);
    } catch (const LevelBookError& e) {
        err << "obverse-levels: " << e.what() << "\n";
        return std::nullopt;
    }
}

// The board a command puts `level` on: the --cycles given, else its own.
int BoardOf(const Level& level, int cycles) {
    return cycles == kOwnCycles ? level.Cycles() : cycles;
}

// Problems of the pieces alone: outside the board, two on one tile.
std::vector<std::string> PieceProblems(const std::vector<PieceData>& pieces, int cycles) {
    std::vector<std::string> problems;
    // Tile indexes of the pieces met so far that lie on the board. A tile is reported once for
    // each piece after its first, so three pieces on one tile give two lines.
    std::set<int> seen;
    for (const PieceData& p : pieces) {
        // The board test comes first, so TileIndex is asked only about tiles on the board, and a
        // piece outside it is reported for that alone.
        if (!LevelGeometry::IsOnBoard(p.coordinate, cycles))
            problems.push_back(fmt::format("piece {} lies outside a board of {} cycles",
                                           Tile(p.coordinate), cycles));
        else if (!seen.insert(LevelGeometry::TileIndex(p.coordinate)).second)
            problems.push_back(fmt::format("more than one piece on tile {}", Tile(p.coordinate)));
    }
    return problems;
}

// A bad command line gives USAGE; a book that cannot be loaded and a book that fails its checks
// both give PROBLEMS. The findings go to `out`, as they are the result of the command and not an
// error in running it.
int CommandValidate(const CommandLine& line, std::ostream& out, std::ostream& err) {
    auto cycles = CommandCycles(line, 2, err);
    if (!cycles) return USAGE;
    auto book = LoadBook(line.words[1], err);
    if (!book) return PROBLEMS;
    return Validate(*book, *cycles, out).AllGood() ? OK : PROBLEMS;
}

// The level named on the command line, with pieces that fit the board.
std::optional<Level> PlayableLevel(const CommandLine& line, int number, int cycles,
                                   std::ostream& err) {
    auto book = LoadBook(line.words[1], err);
    if (!book) return std::nullopt;
    // Asked before Item, so Item is called only for a number the book holds.
    if (!book->HasLevel(number)) {
        err << "obverse-levels: " << line.words[1] << " has no level " << number << "\n";
        return std::nullopt;
    }
    Level level = book->Item(number);
    // The pieces are checked against the board the command will really use, so a level that fits
    // its own board can still be refused under a smaller --cycles. Stored moves are not checked
    // here: solve does not use them, and show lists the bad ones itself.
    auto problems = PieceProblems(*level.PieceDatas(), BoardOf(level, cycles));
    for (const auto& problem : problems)
        err << "obverse-levels: level " << number << ": " << problem << "\n";
    // Leaves only after the loop has printed every problem, so the user sees them all in one run.
    if (!problems.empty()) return std::nullopt;
    return level;
}

// Runs `use(level, cycles)` for the commands that take FILE LEVEL, once the
// command line names a level that can be played.
template <class Use>
int OnLevel(const CommandLine& line, std::ostream& err, Use use) {
    // The checks that need only the command line come first, so a bad option or level number ends
    // in USAGE before the file is opened.
    auto cycles = CommandCycles(line, 3, err);
    if (!cycles) return USAGE;
    auto number = Number<int>(line.words[2]);
    if (!number) {
        err << "obverse-levels: LEVEL is a level number, not " << line.words[2] << "\n";
        return USAGE;
    }
    auto level = PlayableLevel(line, *number, *cycles, err);
    if (!level) return PROBLEMS;
    // The board is settled here by BoardOf, so the commands' own code does not have to deal with
    // kOwnCycles. What `use` returns becomes the exit code.
    return use(*level, BoardOf(*level, *cycles));
}

int CommandSolve(const CommandLine& line, std::ostream& out, std::ostream& err) {
    return OnLevel(line, err, [&](const Level& level, int cycles) {
        // Solved afresh from the pieces; the stored moves play no part, so this also works for a
        // level that has none.
        auto solution = LevelSolver::Solve(*level.PieceDatas(), cycles);
        if (!solution.solvable) {
            err << "obverse-levels: level " << level.LevelNo() << " cannot be solved\n";
            return PROBLEMS;
        }
        for (auto move : solution.moves)
            out << Tile(move) << "\n";
        // Closes the list of moves with a line such as "touches=3 final=flipped minimal=yes".
        // "unproven" means the solver did not establish that its solution is the shortest, not
        // that a shorter one is known.
        out << fmt::format("touches={} final={} minimal={}\n", solution.moves.size(),
                           solution.finalFlip ? "flipped" : "unflipped",
                           solution.minimal ? "yes" : "unproven");
        return OK;
    });
}

// One line for each stored move that does not land on a piece of the board.
std::vector<std::string> MoveProblems(const std::vector<PieceData>& pieces,
                                      const std::vector<engine::Vector2Int>& moves, int cycles) {
    // Tiles a move may land on. Pieces outside the board are passed over, not reported, since
    // PieceProblems does that; LevelProblems calls this function even when some pieces do not fit.
    std::set<int> occupied;
    for (const PieceData& p : pieces)
        if (LevelGeometry::IsOnBoard(p.coordinate, cycles))
            occupied.insert(LevelGeometry::TileIndex(p.coordinate));
    std::vector<std::string> problems;
    // Moves are counted from 1 in the messages. A tile touched twice is not reported here, as each
    // move is judged by itself.
    for (std::size_t m = 0; m < moves.size(); ++m) {
        if (!LevelGeometry::IsOnBoard(moves[m], cycles))
            problems.push_back(fmt::format("move {} {} lies outside a board of {} cycles", m + 1,
                                           Tile(moves[m]), cycles));
        else if (!occupied.count(LevelGeometry::TileIndex(moves[m])))
            problems.push_back(
                fmt::format("move {} {} touches a tile without a piece", m + 1, Tile(moves[m])));
    }
    return problems;
}

int CommandShow(const CommandLine& line, std::ostream& out, std::ostream& err) {
    return OnLevel(line, err, [&](const Level& level, int cycles) {
        // A level without stored moves is drawn all the same, with "0 stored moves" and no
        // capitals.
        std::vector<engine::Vector2Int> moves =
            level.Moves().value_or(std::vector<engine::Vector2Int>{});
        out << fmt::format("level {}: {} pieces, {} stored moves\n", level.LevelNo(),
                           level.PieceDatas()->size(), moves.size());
        out << HexMask::Draw(*level.PieceDatas(), cycles - 1, moves);
        // The drawing marks a move by its piece: a move that has none is
        // named below it instead of being lost.
        for (const std::string& problem : MoveProblems(*level.PieceDatas(), moves, cycles))
            out << problem << "\n";
        return OK;
    });
}

// The first name FILE.bak, FILE.bak2, FILE.bak3... that is free, so no older
// backup is ever replaced.
std::filesystem::path FreeBackupName(const std::filesystem::path& file) {
    // For book.json the names tried are book.json.bak, book.json.bak2, book.json.bak3 and so on;
    // there is no .bak1. The name is only looked up, not reserved: the copy is made by the caller.
    std::filesystem::path backup = file.string() + ".bak";
    for (int n = 2; std::filesystem::exists(backup); ++n)
        backup = file.string() + ".bak" + std::to_string(n);
    return backup;
}

// The order guards the old file: options are checked, an existing file without --force is refused
// before the work of generating, the whole book is built in memory, and only then come the backup
// and the save. A failure while generating therefore leaves the file untouched.
int CommandGenerate(const CommandLine& line, std::ostream& out, std::ostream& err) {
    auto cycles = CommandCycles(line, 2, err);
    if (!cycles) return USAGE;
    GeneratorOptions options;
    // Set only when --cycles was given, so the default in GeneratorOptions holds otherwise and
    // kOwnCycles never reaches the generator as a board size.
    if (*cycles != kOwnCycles) options.cycles = *cycles;
    if (auto it = line.options.find("--seed"); it != line.options.end()) {
        auto seed = Number<std::uint64_t>(it->second);
        if (!seed) {
            err << "obverse-levels: --seed takes a number, not " << it->second << "\n";
            return USAGE;
        }
        options.seed = *seed;
    }
    const std::filesystem::path file = line.words[1];
    std::error_code ec;
    // A file whose existence cannot be determined, for example because a folder may not be read,
    // counts as existing. It then takes --force to go on, instead of writing over something
    // unseen. A file that is simply not there sets no error.
    const bool exists = std::filesystem::exists(file, ec) || ec;
    if (exists && !line.options.count("--force")) {
        err << "obverse-levels: " << file.string()
            << " exists; add --force to replace it (the old file is then kept as a backup)\n";
        return PROBLEMS;
    }
    try {
        Levels book = GenerateBook(LevelPlan(), options,
                                   [&out](const std::string& made) { out << made << "\n"; });
        // The old file is copied aside before the new one replaces it, so
        // neither is ever missing.
        if (exists) {
            const std::filesystem::path backup = FreeBackupName(file);
            // Without an overwrite option copy_file fails when the target exists, so a backup name
            // taken since FreeBackupName looked ends in the error below, not in a lost backup. On
            // any copy error the command returns before Save.
            std::filesystem::copy_file(file, backup, ec);
            if (ec) {
                err << "obverse-levels: " << file.string() << " is left as it was: it cannot be "
                    << "copied to " << backup.string() << " (" << ec.message() << ")\n";
                return PROBLEMS;
            }
            out << fmt::format("kept the old {} as {}\n", file.string(), backup.string());
        }
        LevelBookJson::Save(file, book);
        out << fmt::format("wrote {} levels to {}\n", book.Count(), file.string());
    } catch (const std::exception& e) {
        // Catches failures of the generator, the backup lookup and the save alike. If the save
        // fails, a backup made just before it stays on disk.
        err << "obverse-levels: " << e.what() << "\n";
        return PROBLEMS;
    }
    return OK;
}

// The problems of one level, each in one line without the level's number.
std::vector<std::string> LevelProblems(const Level& level, int cycles,
                                       std::optional<LevelSolution>& shortest) {
    // An empty result is a promise Validate builds on: the level has a piece list and stored
    // moves, the moves solve it, and `shortest` is filled with a solvable result. When the pieces
    // are missing, empty or do not fit, `shortest` stays unset and at least one problem is
    // returned.
    std::vector<std::string> problems;
    if (!level.PieceDatas()) return {"no piece list"};
    const auto& pieces = *level.PieceDatas();
    std::vector<std::string> pieceProblems = PieceProblems(pieces, cycles);
    // Noted before the list is moved into `problems` below, after which pieceProblems can no
    // longer tell.
    const bool piecesFit = pieceProblems.empty();
    // At most one of these three findings applies. The question whether all sides match is left to
    // last, as it means little for an empty list or for pieces that do not fit.
    if (pieces.empty())
        problems.push_back("the piece list is empty");
    else if (!piecesFit)
        problems = std::move(pieceProblems);
    else if (LevelSolver::IsUniform(pieces))
        problems.push_back("every piece shows the same side at the start");
    if (!level.Moves()) problems.push_back("no solution stored");
    // Stays false without stored moves, which keeps the play-through further down from reading an
    // empty optional.
    bool movesOnPieces = level.Moves().has_value();
    if (level.Moves()) {
        const std::vector<std::string> moveProblems = MoveProblems(pieces, *level.Moves(), cycles);
        movesOnPieces = moveProblems.empty();
        problems.insert(problems.end(), moveProblems.begin(), moveProblems.end());
    }
    // Play and Solve are run only on a non-empty set of pieces that fit the board. Problems found
    // so far, those of the moves included, are still returned.
    if (pieces.empty() || !piecesFit) return problems;
    // Moves that miss a piece have already been reported, so they are not played and do not draw a
    // second complaint.
    if (movesOnPieces && !LevelSolver::IsUniform(LevelSolver::Play(pieces, *level.Moves(), cycles)))
        problems.push_back("the stored moves do not solve it");
    shortest = LevelSolver::Solve(pieces, cycles);
    if (!shortest->solvable) problems.push_back("no set of touches solves it");
    return problems;
}

// "10", "12 to 20": one run of missing numbers.
std::string NumberRun(std::int64_t first, std::int64_t last) {
    return first == last ? std::to_string(first) : fmt::format("{} to {}", first, last);
}

// The book itself: numbers 1 to N, each once. The missing numbers come as
// runs in one line, so even a book that jumps to 2147483647 says so in a
// line, not in two billion.
bool BookProblems(const std::map<int, int>& uses, std::ostream& out) {
    // Caps the length of the line: with ten gaps, eight are listed, followed by "and 2 more gaps".
    // The function returns true when it found a problem, not when the book is in order.
    constexpr std::size_t kRunsShown = 8;
    if (uses.empty()) {
        out << "book: holds no levels; the game needs at least level 1\n";
        return true;
    }
    bool problems = false;
    std::vector<std::pair<std::int64_t, std::int64_t>> missing;
    // `next` is the lowest number not yet accounted for. It is 64 bits wide because it becomes
    // number + 1, which would overflow an int after level 2147483647.
    std::int64_t next = 1, missingCount = 0;
    // The map runs in ascending order, which the gap search needs. Levels 1, 2, 5 and 9 leave the
    // runs 3 to 4 and 6 to 8, five numbers in all, and print "book: no levels 3 to 4, 6 to 8
    // (numbers run to 9)".
    for (auto [number, count] : uses) {
        if (number < 1) {
            out << fmt::format("book: level number {} is below 1\n", number);
            problems = true;
            // Skips the gap search, so a level 0 or -3 does not pull `next` below 1.
            continue;
        }
        if (count > 1) {
            out << fmt::format("book: level {} appears {} times\n", number, count);
            problems = true;
        }
        if (number > next) {
            missing.emplace_back(next, number - 1);
            missingCount += number - next;
        }
        next = std::int64_t{number} + 1;
    }
    if (missing.empty()) return problems;
    std::string runs;
    for (std::size_t i = 0; i < missing.size() && i < kRunsShown; ++i)
        runs += (i ? ", " : "") + NumberRun(missing[i].first, missing[i].second);
    if (missing.size() > kRunsShown)
        runs += fmt::format(" and {} more gaps", missing.size() - kRunsShown);
    out << fmt::format("book: no level{} {} (numbers run to {})\n", missingCount > 1 ? "s" : "",
                       runs, next - 1);
    return true;
}

// Works in two passes: each level is added to the tally of its chapter, then the tallies are
// printed in chapter order. Nothing is solved or validated here.
int CommandReport(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.words.size() != 2) {
        err << kUsage;
        return USAGE;
    }
    auto book = LoadBook(line.words[1], err);
    if (!book) return PROBLEMS;
    const auto chapters = Chapters::All();
    struct Tally {
        std::vector<std::string> lengths;
        int fewestRings = 0, mostRings = 0, fewestPieces = 0, mostPieces = 0;
        std::map<LevelShape::Symmetry, int> shapes;
        int levels = 0;
    };
    // One tally per chapter, in the order of Chapters::All(). Chapters::IndexOf must give
    // positions in that same order, as its result is used directly as the index.
    std::vector<Tally> tallies(chapters.size());
    for (const Level& level : book->GetEnumerator()) {
        if (!level.PieceDatas()) continue;
        Tally& t = tallies[static_cast<std::size_t>(Chapters::IndexOf(level.LevelNo()))];
        const int pieces = static_cast<int>(level.PieceDatas()->size());
        const int rings = level.Cycles();
        // The first level of a chapter sets both ends of each range. Starting from the zeros in
        // Tally would leave every minimum at 0.
        if (t.levels++ == 0) {
            t.fewestRings = t.mostRings = rings;
            t.fewestPieces = t.mostPieces = pieces;
        }
        t.fewestRings = std::min(t.fewestRings, rings);
        t.mostRings = std::max(t.mostRings, rings);
        t.fewestPieces = std::min(t.fewestPieces, pieces);
        t.mostPieces = std::max(t.mostPieces, pieces);
        // The length of the stored solution, or "-" without one, so the list keeps one entry per
        // counted level.
        t.lengths.push_back(level.Moves() ? std::to_string(level.Moves()->size()) : "-");
        ++t.shapes[LevelShape::SymmetryOf(LevelShape::TilesOf(*level.PieceDatas()))];
    }
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const Tally& t = tallies[i];
        out << fmt::format("chapter {} \"{}\" (levels {} to {}): {} levels", i + 1,
                           chapters[i].name, chapters[i].first, chapters[i].last, t.levels);
        // A chapter with no levels gets its heading only; its ranges hold nothing but their
        // starting zeros.
        if (t.levels == 0) {
            out << "\n";
            continue;
        }
        out << fmt::format(", boards of {} rings, {} to {} pieces\n",
                           t.fewestRings == t.mostRings
                               ? std::to_string(t.fewestRings)
                               : fmt::format("{} to {}", t.fewestRings, t.mostRings),
                           t.fewestPieces, t.mostPieces);
        std::string lengths;
        for (const std::string& l : t.lengths)
            lengths += (lengths.empty() ? "" : " ") + l;
        out << "  lengths: " << lengths << "\n  shapes:";
        // Goes through every kind instead of the map's entries, so kinds that do not occur are
        // printed with 0. This needs the values of Symmetry to run from 0 to SYMMETRY_KINDS - 1.
        for (int k = 0; k < LevelShape::SYMMETRY_KINDS; ++k) {
            const auto kind = static_cast<LevelShape::Symmetry>(k);
            auto it = t.shapes.find(kind);
            out << fmt::format(" {} {}{}", LevelShape::NameOf(kind),
                               it == t.shapes.end() ? 0 : it->second,
                               k + 1 < LevelShape::SYMMETRY_KINDS ? "," : "\n");
        }
    }
    return OK;
}

int CommandCode(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // The board is left unnamed because the code is made from the level as stored. With --cycles
    // it still decides whether OnLevel accepts the pieces.
    return OnLevel(line, err, [&](const Level& level, int) {
        try {
            out << LevelCode::Encode(level) << "\n";
            return OK;
        } catch (const LevelCodeError& e) {
            err << "obverse-levels: level " << level.LevelNo() << ": " << e.what() << "\n";
            return PROBLEMS;
        }
    });
}

int CommandDecode(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.words.size() != 2) {
        err << kUsage;
        return USAGE;
    }
    try {
        out << LevelBookJson::Serialize(Levels({LevelCode::Decode(line.words[1])}));
        return OK;
    } catch (const LevelCodeError& e) {
        // A code that does not check out is input refused, as a day that is
        // not on the calendar is, and as the game refuses it with --code.
        err << "obverse-levels: " << e.what() << "\n";
        return USAGE;
    }
}

int CommandDaily(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.words.size() != 2) {
        err << kUsage;
        return USAGE;
    }
    // Parse gives nothing for text that is not a date, and that is answered with USAGE before any
    // puzzle is made.
    auto date = CalendarDate::Parse(line.words[1]);
    if (!date) {
        err << "obverse-levels: " << line.words[1]
            << " is not a day of the calendar written YYYY-MM-DD\n";
        return USAGE;
    }
    out << LevelBookJson::Serialize(Levels({DailyPuzzle::ForDate(*date)}));
    return OK;
}

int CommandEndless(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.words.size() != 2) {
        err << kUsage;
        return USAGE;
    }
    auto difficulty = EndlessPuzzle::Parse(line.words[1]);
    if (!difficulty) {
        err << "obverse-levels: the difficulty is easy, medium or hard, not " << line.words[1]
            << "\n";
        return USAGE;
    }
    // These defaults are also stated in kUsage, so the two must be changed together.
    std::uint64_t seed = 1;
    int count = 10;
    if (auto it = line.options.find("--seed"); it != line.options.end()) {
        auto value = Number<std::uint64_t>(it->second);
        if (!value) {
            err << "obverse-levels: --seed takes a number, not " << it->second << "\n";
            return USAGE;
        }
        seed = *value;
    }
    if (auto it = line.options.find("--count"); it != line.options.end()) {
        auto value = Number<int>(it->second);
        if (!value || *value < 1 || *value > 10000) {
            err << "obverse-levels: --count takes a number from 1 to 10000, not " << it->second
                << "\n";
            return USAGE;
        }
        count = *value;
    }
    std::vector<Level> levels;
    // Every puzzle gets the same seed and its own place in the run, counted from 0: --count 3 asks
    // for places 0, 1 and 2.
    for (int i = 0; i < count; ++i)
        levels.push_back(EndlessPuzzle::Make(*difficulty, seed, i));
    out << LevelBookJson::Serialize(Levels(std::move(levels)));
    return OK;
}

} // namespace

// Three rounds share one result: each level by itself, then shapes used by more than one level,
// then the numbering of the book. The summary line comes last. Findings are written as they are
// met and the counts are returned for the caller to judge.
Validation Validate(const Levels& book, int cycles, std::ostream& out) {
    Validation result;
    auto report = [&out](int number, const std::string& problem) {
        out << fmt::format("level {}: {}\n", number, problem);
    };
    std::map<int, int> uses;
    for (const Level& level : book.GetEnumerator()) {
        ++result.levels;
        const int number = level.LevelNo();
        // Counted before any check can skip the level, so a level that fails is not also reported
        // as a missing number.
        ++uses[number];
        std::optional<LevelSolution> shortest;
        const int board = BoardOf(level, cycles);
        // Applies only to boards named by the levels themselves; one set with --cycles may lie
        // outside the game's range. A level stopped here counts in `levels` but not in `valid`,
        // and still takes part in the shape comparison.
        if (cycles == kOwnCycles && (board < ILevel::MIN_CYCLES || board > ILevel::MAX_CYCLES)) {
            report(number, fmt::format("_cycles is {}: the game plays boards of {} to {} cycles",
                                       board, ILevel::MIN_CYCLES, ILevel::MAX_CYCLES));
            continue;
        }
        const std::vector<std::string> problems = LevelProblems(level, board, shortest);
        for (const auto& problem : problems)
            report(number, problem);
        if (!problems.empty()) continue;
        // From here on the level is valid whatever follows. A stored solution of 5 touches where 4
        // suffice is reported and leaves `minimal` alone, as does a length the solver could not
        // prove, so minimal <= valid <= levels.
        ++result.valid;
        const std::size_t stored = level.Moves()->size();
        if (!shortest->minimal)
            report(number, fmt::format("{} free touches: too many to prove {} touches shortest",
                                       shortest->freeTouches, stored));
        else if (stored > shortest->moves.size())
            report(number, fmt::format("the stored solution has {} touches, the shortest {}: {}",
                                       stored, shortest->moves.size(), Tiles(shortest->moves)));
        else
            ++result.minimal;
    }
    // Two levels on one shape, one turned or mirrored onto the other, look
    // like one level to a player however their sides differ.
    std::map<std::vector<int>, std::vector<int>> shapes;
    // Levels without pieces are left out, or all of them would share the one empty shape and be
    // reported as alike.
    for (const Level& level : book.GetEnumerator())
        if (level.PieceDatas() && !level.PieceDatas()->empty())
            shapes[LevelShape::Key(LevelShape::TilesOf(*level.PieceDatas()))].push_back(
                level.LevelNo());
    std::vector<std::vector<int>> shared;
    for (auto& [key, numbers] : shapes)
        if (numbers.size() > 1) shared.push_back(std::move(numbers));
    // The map hands the groups over in order of their shape keys. Sorting puts them in order of
    // the first level number listed in each.
    std::sort(shared.begin(), shared.end());
    for (const std::vector<int>& numbers : shared) {
        std::string list;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            list += (i == 0                    ? ""
                     : i + 1 == numbers.size() ? " and "
                                               : ", ") +
                    std::to_string(numbers[i]);
        out << fmt::format("book: levels {} stand on one shape (turned or mirrored)\n", list);
        // Counts the levels beyond the first on each shape: a group such as "3, 8 and 12" adds 2.
        result.sameShapes += static_cast<int>(numbers.size()) - 1;
    }
    result.bookProblems = BookProblems(uses, out);
    out << fmt::format("levels={} valid={} minimal={}\n", result.levels, result.valid,
                       result.minimal);
    return result;
}

// Takes the arguments without the program's name, so args[0] is the command. All text goes to the
// two streams and the exit code is returned, which lets a caller run the tool without a process of
// its own.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Help that was asked for goes to `out` with OK. An empty command line gets the same text on
    // `err` with USAGE.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage;
        return args.empty() ? USAGE : OK;
    }
    if (args[0] == "--version") {
        out << "obverse-levels " << OBVERSE_VERSION_TEXT << "\n";
        return OK;
    }
    const std::string& command = args[0];
    // Split accepts --cycles for every command, while --seed, --count and --force are added just
    // for the commands that read them. Elsewhere they are refused as unknown options.
    std::set<std::string> known{"--cycles"}, flags;
    if (command == "generate") {
        known.insert("--seed");
        flags.insert("--force");
    }
    if (command == "endless") known.insert({"--seed", "--count"});
    // Options are checked before the command's name, so a mistyped command followed by --seed is
    // answered with the unknown option, not the unknown command.
    auto line = Split(args, known, flags, err);
    if (!line) return USAGE;
    if (command == "validate") return CommandValidate(*line, out, err);
    if (command == "solve") return CommandSolve(*line, out, err);
    if (command == "show") return CommandShow(*line, out, err);
    if (command == "generate") return CommandGenerate(*line, out, err);
    if (command == "report") return CommandReport(*line, out, err);
    if (command == "code") return CommandCode(*line, out, err);
    if (command == "decode") return CommandDecode(*line, out, err);
    if (command == "daily") return CommandDaily(*line, out, err);
    if (command == "endless") return CommandEndless(*line, out, err);
    err << "obverse-levels: unknown command " << command << "\n" << kUsage;
    return USAGE;
}

} // namespace ObverseLevels
