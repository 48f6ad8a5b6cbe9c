#pragma once
// The save file: one GameData record in the stream format of .NET's BinaryFormatter
// [MS-NRBF], laid out exactly as BinaryFormatter lays out that class, so that .NET tools and
// this game read each other's files. The stream holds the header, the library record of our
// code module, the GameData class record (27 members with their types) and its values, the
// three List<int> objects the list members refer to and their Int32 arrays, and the end record.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/serial/result.h"
#include "game/progress/GameData.h"

inline constexpr std::string_view kGameDataFileName = "gameData.dat";
// The code module that holds GameData, as .NET names it in the library record.
inline constexpr std::string_view kGameDataLibraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// .NET's List<int>, as BinaryFormatter names it.
inline constexpr std::string_view kIntListClassName =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
// Save files are about a kilobyte; anything far larger is not ours.
inline constexpr std::size_t kMaxGameDataFileBytes = std::size_t{1} << 20;
// The most entries (capacity, for lists written by others) a list in the file may have.
inline constexpr std::size_t kMaxGameDataListEntries = std::size_t{1} << 16;

// The whole file for data. Lists are written with their capacity equal to their count; a
// list object held by several members is written once, as BinaryFormatter would.
std::vector<std::uint8_t> encodeGameData(const GameData& data);

// Reads any stream a .NET binary serialiser writes for GameData, not only ours: members are
// found by name, extra members are ignored, lists may be null or shared or have spare
// capacity. A list object shared by several members comes back as one shared list. Errors
// name what is wrong and the record and byte offset where it is.
engine::Result<GameData> decodeGameData(std::span<const std::uint8_t> bytes);

// The save file inside the app's data folder.
std::filesystem::path gameDataPath(const std::filesystem::path& dataFolder);
// Encodes data and replaces file crash-safely (engine/serial/atomic_file.h). False when the
// write failed or the record does not fit a file (a list longer than kMaxGameDataListEntries);
// the old file is then left as it was, and `failure` (when given) says why.
bool saveGameDataFile(const std::filesystem::path& file, const GameData& data, std::error_code* failure = nullptr);
// Reads and decodes file; a missing, oversized or unreadable file is an error.
engine::Result<GameData> loadGameDataFile(const std::filesystem::path& file);

// Every member under its name, in file order: numbers and flags as JSON values, a list as
// the array of its entries or null, the date as {"ticks": N, "kind": "Unspecified"|"Utc"|"Local"}.
nlohmann::ordered_json gameDataToJson(const GameData& data);
