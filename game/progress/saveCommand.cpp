/*
 * Reads one save file with loadGameDataFile and reports on it; show and check load and fail in the
 * same way, and differ just in what they print on success.
 */
#include "game/progress/saveCommand.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "game/progress/gameDataFile.h"

int runSaveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The size is tested first, so args[0] is not touched when no words were given.
    if (args.size() != 2 || (args[0] != "show" && args[0] != "check")) {
        err << "usage: stackorama save show FILE | stackorama save check FILE\n";
        return 2;
    }
    const std::string& file = args[1];
    const engine::Result<GameData> record = loadGameDataFile(file);
    if (!record) {
        err << file << ": " << record.error().describe() << '\n';
        return 1;
    }
    if (args[0] == "show") {
        out << gameDataToJson(record.value()).dump(2) << '\n';
    } else {
        out << file << ": ok\n";
    }
    return 0;
}
