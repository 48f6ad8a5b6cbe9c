/*
 * Loads a catalogue in one pass and returns either the complete list or one line of error text.
 * loadCatalogue walks the entries in file order and gives each its own EntryReader, through which
 * readItem fetches the fields. The reader remembers the first fault and answers later requests
 * with defaults, so readItem can run straight through and the caller checks once per entry. Rules
 * that depend on an entry's place in the list are checked in loadCatalogue, after the fields.
 */
#include "game/store/catalogueFile.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/serial/json_file.h"

namespace {

using Json = nlohmann::json;

// A catalogue is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 1 << 20;

// The first fault found in an entry, as text; empty while the entry is sound.
class EntryReader {
public:
    // Only references are kept, so the entry and the library must outlive the reader.
    EntryReader(const Json& entry, engine::AssetLibrary& assets) : entry_(entry), assets_(assets) {}

    const std::string& fault() const { return fault_; }

    // mayBeEmpty lets "" through, but the key itself must still be present.
    std::string text(const char* key, bool mayBeEmpty = false) {
        const Json* value = field(key);
        if (!value) return {};
        if (!value->is_string() || (!mayBeEmpty && value->get_ref<const std::string&>().empty())) {
            fail(std::string("\"") + key + "\" must be " + (mayBeEmpty ? "a text" : "a text that is not empty"));
            return {};
        }
        return value->get<std::string>();
    }

    // An optional number that is not there reads 0.
    std::int32_t whole(const char* key, bool optional = false) {
        // Optional covers only absence: a value that is there gets the same checks as a required
        // one.
        if (optional && ok() && !entry_.contains(key)) return 0;
        const Json* value = field(key);
        if (!value) return 0;
        // A number written as 5.0 is not an integer to the JSON library and is refused. The value
        // is read as 64 bits first, so 3000000000 is reported as a fault and not wrapped into a
        // negative 32-bit number.
        if (!value->is_number_integer() || value->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            fail(std::string("\"") + key + "\" must be a whole number");
            return 0;
        }
        return value->get<std::int32_t>();
    }

    // An optional flag that is not there reads false.
    bool flag(const char* key, bool optional = false) {
        if (optional && ok() && !entry_.contains(key)) return false;
        const Json* value = field(key);
        if (!value) return false;
        if (!value->is_boolean()) {
            fail(std::string("\"") + key + "\" must be true or false");
            return false;
        }
        return value->get<bool>();
    }

    engine::Vec2 positivePair(const char* key) {
        const Json* value = field(key);
        if (!value) return {};
        const auto positive = [](const Json& v) { return v.is_number() && v.get<double>() > 0.0 && std::isfinite(v.get<double>()); };
        // The array and size tests come first because indexing another kind of value, or past the
        // end, is not allowed. [2, 0.5] passes, while [2], [2, 0] and ["2", 1] are refused.
        if (!value->is_array() || value->size() != 2 || !positive((*value)[0]) || !positive((*value)[1])) {
            fail(std::string("\"") + key + "\" must be two numbers above 0");
            return {};
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>()};
    }

    std::shared_ptr<const engine::MeshData> model(const char* key) {
        const std::string name = text(key);
        if (!ok()) return nullptr;
        auto mesh = assets_.mesh(name);
        // The mesh is returned even when it is empty, so callers go by ok() and not by the
        // pointer.
        if (!mesh || mesh->empty()) fail(std::string("model \"") + name + "\" (" + key + ") is missing or unreadable");
        return mesh;
    }

    std::string texture(const char* key) {
        const std::string name = text(key);
        // Existence is enough here: decoding every texture of the catalogue would double start-up;
        // the renderer reports a damaged one when it first draws it.
        if (ok() && !assets_.exists(engine::AssetKind::Texture, name))
            fail(std::string("texture \"") + name + "\" (" + key + ") is missing or unreadable");
        return name;
    }

    std::shared_ptr<engine::Sprite> picture(const char* key) {
        // texture() has already checked the name and that the file exists, so a null image below
        // means that decoding failed, and the fault text says so.
        const std::string name = texture(key);
        if (!ok()) return nullptr;
        const std::shared_ptr<const engine::Image> image = assets_.image(name);
        if (!image) {
            fail(std::string("picture \"") + name + "\" (" + key + ") is unreadable");
            return nullptr;
        }
        return engine::Sprite::fromPixels(image->width, image->height, image->pixels);
    }

    // Later faults are dropped, because they may only follow from the first one.
    void fail(std::string fault) {
        if (ok()) fault_ = std::move(fault);
    }
    bool ok() const { return fault_.empty(); }

private:
    // The gate behind every typed getter: after a fault it returns null, which makes the getter
    // return its default. The pointer refers into the entry and is not owned.
    const Json* field(const char* key) {
        if (!ok()) return nullptr;
        const auto it = entry_.find(key);
        if (it == entry_.end()) {
            fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &*it;
    }

    const Json& entry_;
    engine::AssetLibrary& assets_;
    std::string fault_;
};

// Reads in a fixed order, which decides the fault reported when an entry has several. After a
// fault the item is only partly filled and must not be used until in.ok() has been checked.
ItemDetails readItem(EntryReader& in, CatalogueKind kind) {
    ItemDetails item;
    item._id = in.whole("id");
    const std::string type = in.text("type");
    if (in.ok()) {
        const std::optional<Types> parsed = typeFromName(type);
        // An unknown type name gives no value, so parsed is tested before it is dereferenced. A
        // food type in the wallpaper list fails here too.
        const bool fits = parsed && (kind == CatalogueKind::Foods ? isFoodType(*parsed) : *parsed == Types::Wallpaper);
        if (!fits)
            in.fail("type \"" + type + "\" does not belong in a " + (kind == CatalogueKind::Foods ? "food" : "wallpaper") + " catalogue");
        else item._type = *parsed;
    }
    item._name = in.text("name");
    item._price = in.whole("price");
    if (in.ok() && item._price < 0) in.fail("\"price\" must not be negative");
    item._wasPrice = in.whole("wasPrice", true);
    // 0 means not marked down and skips the rule. With a price of 80, a former price of 100
    // passes, and 80 is refused because it would show a markdown of nothing.
    if (in.ok() && item._wasPrice != 0 && item._wasPrice <= item._price)
        in.fail("\"wasPrice\" (a marked-down item's former price) must be above \"price\"");
    item._avatar = in.picture("avatar");
    item._mesh = in.model("mesh");
    item._material.baseMap = in.texture("texture");
    if (kind == CatalogueKind::Foods) {
        item._description = in.text("description", true);
        item._scale1_5 = in.flag("scale1_5");
    } else {
        // A wallpaper roll may stand tall in the showroom; the shipped ones do not say so.
        item._scale1_5 = in.flag("scale1_5", true);
        item._wallpaperTexture = in.texture("wallpaperTexture");
        item._tiling = in.positivePair("tiling");
        item._uiContrast = in.flag("uiContrast");
    }
    return item;
}

// " (\"Cherry Pie\")" when the entry has a readable name, so a fault is easy to find.
std::string labelOf(const Json& entry) {
    // Looks in the raw entry, not the item, because a fault in "id" or "type" stops the reader
    // before it gets to the name.
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) return "";
    return " (\"" + name->get<std::string>() + "\")";
}

CatalogueLoad refuse(const std::filesystem::path& file, const std::string& fault) {
    return {nullptr, "CATALOGUE: " + file.string() + ": " + fault};
}

}  // namespace

std::filesystem::path catalogueFilePath(const engine::AssetLibrary& assets, CatalogueKind kind) {
    return assets.contentFolder() / "catalogue" / (kind == CatalogueKind::Foods ? "foods.json" : "wallpapers.json");
}

CatalogueLoad loadCatalogue(CatalogueKind kind, engine::AssetLibrary& assets) {
    return loadCatalogue(catalogueFilePath(assets, kind), kind, assets);
}

CatalogueLoad loadCatalogue(const std::filesystem::path& file, CatalogueKind kind, engine::AssetLibrary& assets) {
    const engine::Result<Json> read = engine::readJsonFile(file, kMaxFileBytes, "");
    if (!read) return refuse(file, read.error().problem);
    const Json& root = read.value();
    // find() on a value that is not an object returns end(), so it may run before the is_object()
    // test below.
    const auto items = root.find("items");
    if (!root.is_object() || items == root.end() || !items->is_array() || items->empty())
        return refuse(file, "needs a list \"items\" with at least the free item 0");

    auto list = std::make_shared<ItemDetailsList>();
    for (std::size_t position = 0; position < items->size(); ++position) {
        const Json& entry = (*items)[position];
        const std::string where = "entry " + std::to_string(position);
        if (!entry.is_object()) return refuse(file, where + ": is not an object");
        EntryReader in(entry, assets);
        ItemDetails item = readItem(in, kind);
        // Comparing with the position also rules out duplicates and gaps: ids 0, 1, 1 fail at
        // entry 2, and ids 0, 2 fail at entry 1.
        if (in.ok() && item._id != static_cast<std::int32_t>(position))
            in.fail("\"id\" is " + std::to_string(item._id) + "; an id must equal its position");
        if (in.ok() && position == 0 && item._price != 0) in.fail("item 0 is the free starting item; its price must be 0");
        // One bad entry refuses the whole file; the items read so far are released with the local
        // list.
        if (!in.ok()) return refuse(file, where + labelOf(entry) + ": " + in.fault());
        list->_itemDetailsList.push_back(std::move(item));
    }
    // The list becomes const to its readers here, with an empty error to mark success.
    return {std::move(list), {}};
}
