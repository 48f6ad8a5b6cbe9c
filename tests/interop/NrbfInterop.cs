// Round trips between .NET's BinaryFormatter and our save-file codec:
//   nrbf_interop dump FILE         prints the GameData in FILE as one JSON object
//   nrbf_interop write FILE CASE   writes a GameData with the values of CASE
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class NrbfInterop
{
    const BindingFlags Fields = BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public;

    static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "dump") return Dump(args[1]);
            if (args.Length == 3 && args[0] == "write") return Write(args[1], args[2]);
            Console.Error.WriteLine("usage: nrbf_interop dump FILE | nrbf_interop write FILE CASE");
            return 2;
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
    }

    static int Dump(string file)
    {
        object record;
        using (var stream = File.OpenRead(file)) record = new BinaryFormatter().Deserialize(stream);
        var data = (GameData)record;
        var json = new StringBuilder("{");
        foreach (var field in typeof(GameData).GetFields(Fields).OrderBy(f => f.MetadataToken))
        {
            if (json.Length > 1) json.Append(',');
            json.Append('"').Append(field.Name).Append("\":").Append(ToJson(field.GetValue(data)));
        }
        Console.WriteLine(json.Append('}'));
        return 0;
    }

    static string ToJson(object value)
    {
        if (value == null) return "null";
        if (value is bool) return (bool)value ? "true" : "false";
        if (value is int) return ((int)value).ToString(CultureInfo.InvariantCulture);
        if (value is DateTime)
        {
            var date = (DateTime)value;
            return "{\"ticks\":" + date.Ticks.ToString(CultureInfo.InvariantCulture) + ",\"kind\":\"" + date.Kind + "\"}";
        }
        var list = (List<int>)value;
        return "[" + string.Join(",", list.Select(n => n.ToString(CultureInfo.InvariantCulture))) + "]";
    }

    // A list whose capacity equals its count, with a change counter of 0: what our writer writes.
    static List<int> Exact(params int[] entries) { return new List<int>(entries); }

    // A list grown entry by entry, so its capacity exceeds its count and its counter moved.
    static List<int> Grown(int capacity, params int[] entries)
    {
        var list = new List<int>(capacity);
        list.AddRange(entries);
        list.Add(99);
        list.RemoveAt(list.Count - 1);
        return list;
    }

    static readonly Dictionary<string, Dictionary<string, object>> Cases = new Dictionary<string, Dictionary<string, object>>
    {
        // A record as a new GameData holds it: the three empty lists share .NET's empty array.
        { "fresh", new Dictionary<string, object>() },
        { "exact", new Dictionary<string, object> {
            { "lastPlayedGameVersion", 7 }, { "wallet", 1250 }, { "actualFoodToServe", 2 }, { "highScore_01", 88 },
            { "foodProgress", 3 }, { "wallProgress", 1 }, { "firstTimeBuyingFood", true },
            { "foodOnStash", Exact(1, 1, 0, 1) }, { "foodInGame", 4 }, { "wallsOnStash", Exact(1, 0) }, { "wallsInGame", 2 },
            { "bgMusic", true }, { "lastDailyRewardDate", new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Unspecified) },
            { "m_rewardsClaimed", 3 } } },
        { "nullWalls", new Dictionary<string, object> {
            { "foodOnStash", Exact(1) }, { "stickyToppingsOnStash", Exact() }, { "wallsOnStash", null }, { "effectMusic", true },
            { "lastDailyRewardDate", new DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind.Utc) } } },
        { "extremes", new Dictionary<string, object> {
            { "isGameStartedFirstTime", true }, { "lastPlayedGameVersion", int.MaxValue }, { "wallet", int.MinValue },
            { "actualFoodToServe", -1 }, { "actualWallToShow", int.MaxValue }, { "highScore_01", int.MaxValue },
            { "gamesPlayed", int.MinValue }, { "cookiesPlayed", 123456789 }, { "firstTimeBuyingFood", true },
            { "foodOnStash", Grown(16, 1, 0, 1) }, { "stickyToppingsOnStash", Grown(8) }, { "wallsOnStash", Grown(5, -7, 0, 7, 1) },
            { "wallsInGame", 4 }, { "bgMusic", true }, { "effectMusic", true },
            { "lastDailyRewardDate", DateTime.SpecifyKind(DateTime.MaxValue, DateTimeKind.Local) },
            { "extraTipRewardDailyCounter", int.MaxValue }, { "m_rewardsClaimed", int.MinValue } } },
    };

    static int Write(string file, string name)
    {
        var data = new GameData();
        foreach (var value in Cases[name]) typeof(GameData).GetField(value.Key, Fields).SetValue(data, value.Value);
        using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, data);
        return 0;
    }
}
