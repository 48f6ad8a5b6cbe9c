// The command line's one table against what a player reads: the usage and the README's table
// of options list every option in the table's order, each key --key knows by engine::keyNames,
// and every subcommand's forms.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/platform/input.h"

namespace {

std::string readme() {
    std::ifstream file(std::string(STACKORAMA_SOURCE_DIR) + "/README.md");
    return std::string(std::istreambuf_iterator<char>(file), {});
}

struct ReadmeRow {
    std::vector<std::string> options;  // the `code` of the first cell, in order
    std::string meaning;
};

// The rows of the README's table of options (the one headed "| option | meaning |").
std::vector<ReadmeRow> readmeOptionRows(const std::string& text) {
    std::vector<ReadmeRow> rows;
    std::size_t at = text.find("\n| option | meaning |\n|---|---|\n");
    if (at == std::string::npos) return rows;
    at = text.find("|---|---|\n", at) + 10;
    while (at < text.size() && text[at] == '|') {
        const std::string line = text.substr(at, text.find('\n', at) - at);
        at += line.size() + 1;
        // A '|' inside a cell is written "\|".
        std::size_t split = 1;
        while ((split = line.find('|', split)) != std::string::npos && line[split - 1] == '\\') ++split;
        ReadmeRow row;
        const std::string first = line.substr(1, split - 1);
        for (std::size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open + 1)) {
            const std::size_t close = first.find('`', open + 1);
            std::string code = first.substr(open + 1, close - open - 1);
            for (std::size_t escaped; (escaped = code.find("\\|")) != std::string::npos;) code.erase(escaped, 1);
            row.options.push_back(code);
            open = close;
        }
        row.meaning = line.substr(split);
        rows.push_back(row);
    }
    return rows;
}

TEST(OptionsTable, TheReadmesTableListsEveryOptionInTheTablesOrderAndEverySubcommand) {
    const std::string text = readme();
    ASSERT_FALSE(text.empty()) << "README.md read from " << STACKORAMA_SOURCE_DIR;
    std::vector<std::string> expected, listed;
    for (const OptionRow& row : optionRows()) {
        expected.push_back(optionForm(row));
        if (!row.alias.empty()) expected.emplace_back(row.alias);
    }
    const std::vector<ReadmeRow> rows = readmeOptionRows(text);
    for (const ReadmeRow& row : rows) listed.insert(listed.end(), row.options.begin(), row.options.end());
    EXPECT_EQ(listed, expected);

    // The keys --key presses, each named as engine::keyNames names it, in its order.
    const auto key = std::find_if(rows.begin(), rows.end(), [](const ReadmeRow& row) { return row.options.front().starts_with("--key "); });
    ASSERT_NE(key, rows.end());
    std::size_t from = 0;
    for (std::string_view name : engine::keyNames) {
        from = key->meaning.find("`" + std::string(name) + "`", from);
        ASSERT_NE(from, std::string::npos) << name << " in " << key->meaning;
    }

    // Each subcommand's forms begin a line of the README's command block, maybe with words after them.
    for (const Subcommand& command : subcommands()) {
        const std::size_t line = text.find("\nstackorama " + std::string(command.usage));
        ASSERT_NE(line, std::string::npos) << command.usage;
        const char after = text[line + 12 + command.usage.size()];
        EXPECT_TRUE(after == '\n' || after == ' ') << command.usage;
    }
}

TEST(OptionsTable, TheUsageShowsEveryOptionEverySubcommandAndEveryKey) {
    const std::string& usage = usageText();
    std::size_t from = 0;
    for (const OptionRow& row : optionRows()) {
        from = usage.find("\n  " + optionForm(row), from);
        ASSERT_NE(from, std::string::npos) << optionForm(row) << ", in the table's order";
        from += 3 + optionForm(row).size();
        EXPECT_TRUE(usage[from] == ' ' || usage[from] == ',') << usage.substr(from - 20, 40);
    }
    for (const Subcommand& command : subcommands())
        EXPECT_NE(usage.find("stackorama " + std::string(command.usage) + "\n"), std::string::npos) << command.usage;
    std::string keys;
    for (std::string_view name : engine::keyNames) keys += std::string(keys.empty() ? "" : ", ") + std::string(name);
    keys.replace(keys.rfind(", "), 2, " or ");
    EXPECT_NE(usage.find(keys), std::string::npos) << keys;
    for (std::size_t line = 0, next; line < usage.size(); line = next + 1) {
        next = usage.find('\n', line);
        EXPECT_LE(next - line, 100u) << usage.substr(line, next - line);
    }
}

// Each row reads its value, or none, as its form says: an option with a value asks for it, and
// a switch takes none (a following word is the next option).
TEST(OptionsTable, EveryOptionTakesAValueExactlyWhenItsFormNamesOne) {
    for (const OptionRow& row : optionRows()) {
        const std::string name(row.name);
        if (row.argument.empty()) {
            const ParseResult alone = parseOptions({name, "--bogus"});
            EXPECT_EQ(alone.error, "unknown option '--bogus'") << name;
        } else {
            EXPECT_EQ(parseOptions({name}).error, name + " needs a value");
            EXPECT_EQ(parseOptions({name, "--headless"}).error, name + " needs a value before --headless");
        }
    }
}

TEST(OptionsTable, ASubcommandTakesTheWholeCommandLine) {
    const ParseResult save = parseOptions({"save", "check", "gameData.dat"});
    ASSERT_TRUE(save.error.empty()) << save.error;
    ASSERT_NE(save.options.command, nullptr);
    EXPECT_EQ(save.options.command->name, "save");
    EXPECT_EQ(save.options.commandWords, (std::vector<std::string>{"check", "gameData.dat"}));
    EXPECT_EQ(parseOptions({"--headless"}).options.command, nullptr);
    EXPECT_EQ(parseOptions({"--headless", "save"}).error, "unknown option 'save'") << "a command is the first word or none";
}

}  // namespace
