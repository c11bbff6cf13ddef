/*
 * Tests of a hash dictionary whose whole state sits in plain arrays, so that it can be stored and
 * restored. Entries occupy numbered slots, buckets and next links chain the slots by hash, and
 * enumeration walks the slots in order. Removal leaves a hole on a free list, which later adds
 * fill, and a version number rises with changes so that enumerators can detect them. The helpers
 * at the top run short scripts, read the order back and turn the state into text for the tests to
 * compare.
 */
#include "toolkit/collections/SerializableDictionary.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using TamselExtra::CollectionError;
using TamselExtra::PrimeHelper;
using Dict = TamselExtra::SerializableDictionary<std::string, int>;

namespace
{

// Lists the keys as enumeration meets them, which is slot order and not hash order.
std::vector<std::string> Order(const Dict& d)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : d)
        keys.push_back(key);
    return keys;
}

// "+k" adds k (value = its position in the script), "-k" removes k.
void Apply(Dict& d, const std::vector<std::string>& script)
{
    // Counts the adds alone: in the script +a, -a, +b the key b gets 1.
    int n = 0;
    for (const std::string& step : script)
    {
        const std::string key = step.substr(1);
        if (step[0] == '+')
            d.Add(key, n++);
        else
            d.Remove(key);
    }
}

// Checks kind and exact text together. An exception of another type is not caught here and fails
// the test by itself.
template <typename F> void ExpectError(F&& f, CollectionError::Kind kind, const std::string& message)
{
    try
    {
        f();
        ADD_FAILURE() << "no error, expected: " << message;
    }
    catch (const CollectionError& e)
    {
        EXPECT_EQ(e.ErrorKind(), kind) << message;
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// A plain text form of the stored state: one field per line, arrays as space-separated items.
std::string Serialize(const Dict::State& s)
{
    std::ostringstream out;
    auto ints = [&](const std::vector<int32_t>& v)
    {
        out << v.size();
        for (int32_t x : v)
            out << ' ' << x;
        out << '\n';
    };
    ints(s.buckets);
    ints(s.hashCodes);
    ints(s.next);
    out << s.count << ' ' << s.version << ' ' << s.freeList << ' ' << s.freeCount << '\n';
    out << s.keys.size();
    // Reading with >> skips blanks and would lose an empty key, so ~ stands in for it. Keys passed
    // through this helper must therefore hold no blanks and not be ~ themselves.
    for (const std::string& k : s.keys)
        out << ' ' << (k.empty() ? "~" : k);
    out << '\n';
    ints(std::vector<int32_t>(s.values.begin(), s.values.end()));
    return out.str();
}

// Reads the fields in the exact order in which Serialize writes them; a field added to one has to
// be added to the other at the same place.
Dict::State Deserialize(const std::string& text)
{
    std::istringstream in(text);
    auto ints = [&]()
    {
        size_t n = 0;
        in >> n;
        std::vector<int32_t> v(n);
        for (auto& x : v)
            in >> x;
        return v;
    };
    Dict::State s;
    s.buckets = ints();
    s.hashCodes = ints();
    s.next = ints();
    in >> s.count >> s.version >> s.freeList >> s.freeCount;
    size_t n = 0;
    in >> n;
    s.keys.resize(n);
    for (auto& k : s.keys)
    {
        in >> k;
        if (k == "~")
            k.clear();
    }
    const std::vector<int32_t> values = ints();
    s.values.assign(values.begin(), values.end());
    return s;
}

} // namespace

TEST(SerializableDictionary, GrowsThroughThePrimeSizes)
{
    // Growth happens when a key finds no room, not when the last slot is taken: 3 keys still fit
    // in 3, the fourth doubles 3 to 6 and takes the next listed prime, 7. The 90th key takes 89 to
    // 178 and so to 197.
    struct Row
    {
        int keys;
        int capacity;
    } rows[] = {{0, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {90, 197}};
    for (const Row& r : rows)
    {
        Dict d(0);
        for (int i = 0; i < r.keys; ++i)
            d.Add("k" + engine::ToText(i), i);
        EXPECT_EQ(d.Capacity(), r.capacity) << r.keys << " keys";
        EXPECT_EQ(d.Count(), r.keys);
        for (int i = 0; i < r.keys; ++i)
            EXPECT_EQ(d.Get("k" + engine::ToText(i)), i);
    }
}

// Growing has to fit the bucket chains to the new size but leave the entries in their slots; 40
// keys outgrow the sizes up to 37.
TEST(SerializableDictionary, GrowthKeepsInsertionOrder)
{
    Dict d;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i)
    {
        d.Add("k" + engine::ToText(i), i);
        expected.push_back("k" + engine::ToText(i));
    }
    EXPECT_EQ(Order(d), expected);
}

TEST(SerializableDictionary, NewKeysFillTheMostRecentHoleFirst)
{
    // Holes are reused last in, first out. In the second row b and c leave slots 1 and 2; e takes
    // c's slot 2, then f takes b's slot 1, which reads a, f, e, d.
    struct Row
    {
        std::vector<std::string> script;
        std::vector<std::string> order;
    } rows[] = {
        {{"+a", "+b", "+c", "-b", "+d"}, {"a", "d", "c"}},
        {{"+a", "+b", "+c", "+d", "-b", "-c", "+e", "+f"}, {"a", "f", "e", "d"}},
        {{"+a", "+b", "-a", "-b", "+c"}, {"c"}},
        {{"+a", "+b", "+c", "-c", "+d", "+e"}, {"a", "b", "d", "e"}},
        {{"+a", "-a", "+a"}, {"a"}},
    };
    for (const Row& r : rows)
    {
        Dict d;
        Apply(d, r.script);
        EXPECT_EQ(Order(d), r.order);
        EXPECT_EQ(d.Keys(), r.order);
        EXPECT_EQ(d.Count(), static_cast<int>(r.order.size()));
        EXPECT_EQ(d.Values().size(), r.order.size());
    }
}

TEST(SerializableDictionary, VersionCountsEveryChangeAndNothingElse)
{
    // Changes count even when nothing looks different, as with setting a to the 0 it already
    // holds. Removing a pair goes by its key, so (a, 77) still removes a. An operation that fails
    // or finds nothing leaves the version alone.
    struct Row
    {
        const char* what;
        void (*op)(Dict&);
        int delta;
    } rows[] = {
        {"add new key", [](Dict& d) { d.Add("z", 1); }, 1},
        {"set new key", [](Dict& d) { d.Set("z", 1); }, 1},
        {"set existing key", [](Dict& d) { d.Set("a", 9); }, 1},
        {"set existing key to same value", [](Dict& d) { d.Set("a", 0); }, 1},
        {"remove existing", [](Dict& d) { d.Remove("a"); }, 1},
        {"remove missing", [](Dict& d) { d.Remove("zz"); }, 0},
        {"remove pair with other value", [](Dict& d) { d.Remove(Dict::Pair("a", 77)); }, 1},
        {"clear non-empty", [](Dict& d) { d.Clear(); }, 1},
        {"lookups", [](Dict& d) { (void)d.ContainsKey("a"), (void)d.Get("b", 0), (void)d.ContainsValue(1); },
         0},
        {"failed add", [](Dict& d) { EXPECT_THROW(d.Add("a", 5), CollectionError); }, 0},
    };
    for (const Row& r : rows)
    {
        Dict d;
        d.Add("a", 0);
        d.Add("b", 1);
        const int before = d.Version();
        r.op(d);
        EXPECT_EQ(d.Version() - before, r.delta) << r.what;
    }
    Dict empty;
    empty.Clear();
    EXPECT_EQ(empty.Version(), 0);
}

TEST(SerializableDictionary, ReplacingAValueKeepsItsPlaceAndInvalidatesEnumerators)
{
    Dict d;
    Apply(d, {"+a", "+b", "+c"});
    Dict::Enumerator e = d.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, "a");
    // Three adds made version 3; replacing a value makes it 4, so the enumerator's next step and
    // its Reset both throw, though b stays in its slot.
    d.Set("b", 42);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(d.Get("b"), 42);
    ExpectError([&] { e.MoveNext(); }, CollectionError::Kind::InvalidOperation,
                "Enumerator version 3 != Dictionary version 4");
    ExpectError([&] { e.Reset(); }, CollectionError::Kind::InvalidOperation,
                "Enumerator version 3 != Dictionary version 4");

    // Range-for notices the change at its next step.
    EXPECT_THROW(
        {
            for (const auto& pair : d)
                d.Set(pair.first + "x", 0);
        },
        CollectionError);
}

TEST(SerializableDictionary, EnumeratorRunsToTheEndAndResets)
{
    Dict d;
    Apply(d, {"+a", "+b"});
    Dict::Enumerator e = d.GetEnumerator();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), Dict::Pair("b", 1));
    EXPECT_FALSE(e.MoveNext());
    // Past the end Current is a default pair, and further MoveNext calls return false until Reset.
    EXPECT_EQ(e.Current(), Dict::Pair());
    EXPECT_FALSE(e.MoveNext());
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current().first, "a");
}

TEST(SerializableDictionary, ClearingAnEmptyDictionaryKeepsEnumeratorsValid)
{
    Dict fresh;
    Dict cleared;
    cleared.Add("a", 1);
    cleared.Clear();
    for (Dict* target : {&fresh, &cleared})
    {
        const int version = target->Version();
        Dict::Enumerator e = target->GetEnumerator();
        target->Clear();
        EXPECT_EQ(target->Version(), version);
        EXPECT_NO_THROW(EXPECT_FALSE(e.MoveNext()));
    }

    // Only vacated slots still count as taken, so clearing them is a change.
    Dict vacated;
    vacated.Add("a", 1);
    vacated.Remove("a");
    Dict::Enumerator e = vacated.GetEnumerator();
    vacated.Clear();
    EXPECT_THROW(e.MoveNext(), CollectionError);
}

TEST(SerializableDictionary, ClearKeepsCapacityAndStartsOver)
{
    Dict d;
    Apply(d, {"+a", "+b", "+c", "+d", "-b"});
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_EQ(d.Capacity(), 7);
    EXPECT_FALSE(d.ContainsKey("a"));
    // Clear also has to forget the hole left by b; otherwise x would go to the old slot 1 instead
    // of slot 0.
    Apply(d, {"+x", "+y"});
    EXPECT_EQ(Order(d), (std::vector<std::string>{"x", "y"}));
}

TEST(SerializableDictionary, PairOperationsLookAtKeysOrValuesAsStated)
{
    Dict d;
    Apply(d, {"+a", "+b"});
    EXPECT_TRUE(d.Contains(Dict::Pair("b", 1)));
    EXPECT_FALSE(d.Contains(Dict::Pair("b", 2)));
    EXPECT_FALSE(d.Contains(Dict::Pair("q", 1)));
    // Contains compares key and value, whereas Remove goes by the key: b holds 1 and is removed
    // through (b, 999).
    EXPECT_TRUE(d.Remove(Dict::Pair("b", 999)));
    EXPECT_FALSE(d.ContainsKey("b"));
    d.Add(Dict::Pair("c", 5));
    EXPECT_EQ(d.Get("c"), 5);
    int value = -1;
    EXPECT_FALSE(d.TryGetValue("b", value));
    // A failed lookup overwrites the output with the default value, here 0 in place of -1.
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(d.Get("b", 17), 17);
    EXPECT_FALSE(d.IsReadOnly());
}

TEST(SerializableDictionary, ContainsValueOfNullNeedsALiveNull)
{
    using OptDict = TamselExtra::SerializableDictionary<int, std::optional<int>>;
    // The last row has a removed entry, whose slot may still hold a null, so the search has to
    // skip vacated slots.
    struct Row
    {
        const char* what;
        void (*fill)(OptDict&);
        bool expected;
    } rows[] = {
        {"empty", [](OptDict&) {}, false},
        {"only values", [](OptDict& d) { d.Add(1, 5), d.Add(2, 6); }, false},
        {"a live null", [](OptDict& d) { d.Add(1, 5), d.Add(2, std::nullopt); }, true},
        {"null removed, slot vacated", [](OptDict& d) { d.Add(1, std::nullopt), d.Add(2, 3), d.Remove(1); },
         false},
    };
    for (const Row& r : rows)
    {
        OptDict d;
        r.fill(d);
        EXPECT_EQ(d.ContainsValue(std::nullopt), r.expected) << r.what;
    }
}

TEST(SerializableDictionary, MisuseThrowsTheFixedTextsAndChangesNothing)
{
    using K = CollectionError::Kind;
    Dict d;
    Apply(d, {"+a", "+b"});
    // The snapshot covers version, free list and arrays, so a failed call that left the contents
    // alone but changed the bookkeeping would still show.
    const std::string before = Serialize(d.SaveState());
    std::vector<Dict::Pair> two(2);
    std::vector<Dict::Pair> three(3);

    // CopyTo checks the index before the room: 3 lies past an array of 2, while 2 in an array of 3
    // is a valid index that leaves one place for two entries.
    struct Row
    {
        std::function<void()> op;
        K kind;
        std::string message;
    } rows[] = {
        {[&] { d.Add("b", 3); }, K::Argument, "Key already exists: b"},
        {[&] { (void)d.Get("zz"); }, K::KeyNotFound, "zz"},
        {[&] { (void)d["zz"]; }, K::KeyNotFound, "zz"},
        {[] { Dict bad(-1); }, K::ArgumentOutOfRange, "capacity"},
        {[] { (void)PrimeHelper::GetPrime(-1); }, K::Argument, "min < 0"},
        {[&] { d.CopyTo(two, -1); }, K::ArgumentOutOfRange, "index = -1 array.Length = 2"},
        {[&] { d.CopyTo(two, 3); }, K::ArgumentOutOfRange, "index = 3 array.Length = 2"},
        {[&] { d.CopyTo(three, 2); }, K::Argument,
         "The number of elements in the dictionary (2) is greater than the available space from index to the "
         "end of "
         "the destination array 3."},
        {[]
         {
             std::vector<std::pair<std::string, int>> source = {{"a", 1}, {"b", 2}, {"a", 3}};
             Dict copy(source);
         },
         K::Argument, "Key already exists: a"},
    };
    for (const Row& r : rows)
        ExpectError(r.op, r.kind, r.message);
    EXPECT_EQ(Serialize(d.SaveState()), before);
}

TEST(SerializableDictionary, AbsentKeysAreRefused)
{
    // Pointer keys can be null, and lookups refuse a null key just as changes do.
    TamselExtra::SerializableDictionary<const char*, int> d;
    d.Add("a", 1);
    const char* absent = nullptr;
    const std::function<void()> ops[] = {
        [&] { d.Add(absent, 1); },
        [&] { d.Set(absent, 1); },
        [&] { (void)d.ContainsKey(absent); },
        [&] { (void)d.Remove(absent); },
        [&] { (void)d.Get(absent, 0); },
    };
    for (const auto& op : ops)
        ExpectError(op, CollectionError::Kind::ArgumentNull, "key");
    // C text keys compare by their characters, not their addresses.
    const std::string other = "a";
    EXPECT_EQ(d.Get(other.c_str()), 1);
}

TEST(SerializableDictionary, CopyToWritesLiveEntriesInOrder)
{
    Dict d;
    Apply(d, {"+a", "+b", "+c", "-b"});
    // The filler pairs show that the places before index 1 and after the two copied entries stay
    // untouched, and that b's hole is not copied.
    std::vector<Dict::Pair> out(4, Dict::Pair("-", -1));
    d.CopyTo(out, 1);
    EXPECT_EQ(out, (std::vector<Dict::Pair>{{"-", -1}, {"a", 0}, {"c", 2}, {"-", -1}}));

    Dict empty;
    std::vector<Dict::Pair> none(2);
    // An index equal to the length is allowed when there is nothing to copy.
    EXPECT_NO_THROW(empty.CopyTo(none, 2));
}

TEST(SerializableDictionary, BuildsFromAndConvertsToStandardMaps)
{
    const std::map<std::string, int> source = {{"b", 2}, {"a", 1}};
    Dict d(source);
    EXPECT_EQ(Order(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(d.Capacity(), 3);
    const auto map = d.AsDictionary();
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("a"), 1);
    EXPECT_EQ(map.at("b"), 2);
}

TEST(SerializableDictionary, CustomComparerDecidesKeyIdentity)
{
    struct CaseBlind
    {
        static std::string Fold(std::string s) { return engine::ToLowerAscii(s); }
        // Hash and equality fold the case alike; if equal keys hashed differently, KEY could be
        // sought in another chain than the one holding Key.
        int32_t GetHashCode(const std::string& s) const
        {
            return TamselExtra::DefaultComparer<std::string>::HashText(Fold(s));
        }
        bool Equals(const std::string& a, const std::string& b) const { return Fold(a) == Fold(b); }
    };
    TamselExtra::SerializableDictionary<std::string, int, CaseBlind> d;
    d.Add("Key", 1);
    EXPECT_TRUE(d.ContainsKey("KEY"));
    EXPECT_THROW(d.Add("kEy", 2), CollectionError);
}

TEST(SerializablePrimeHelper, PrimesAndGrowthSizes)
{
    struct Row
    {
        int32_t min;
        int32_t prime;
    } primes[] = {{0, 3},
                  {3, 3},
                  {4, 7},
                  {14, 17},
                  {7199369, 7199369},
                  {7199370, 7199371},
                  // 7200493 is prime but 7200492 is a multiple of 101, so it is passed over.
                  {7200490, 7200511}};
    for (const Row& r : primes)
        EXPECT_EQ(PrimeHelper::GetPrime(r.min), r.prime) << r.min;

    // 1 passes as prime here. The squares 9, 25 and 49 catch a divisor loop that stops short of
    // the root, and 2147483647 is the largest 32-bit signed value, where squaring a divisor past
    // the root would overflow.
    struct PrimeRow
    {
        int32_t n;
        bool prime;
    } tests[] = {{1, true},       {2, true},          {4, false},         {9, false},
                 {25, false},     {49, false},        {97, true},         {7199369, true},
                 {7199371, true}, {2147483647, true}, {2147483645, false}};
    for (const PrimeRow& r : tests)
        EXPECT_EQ(PrimeHelper::IsPrime(r.n), r.prime) << r.n;

    // The next size is the first listed prime at or above twice the current one: 37 doubles to 74
    // and gives 89, not the prime 79, so these sizes come from a list.
    const int32_t growth[] = {3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519, 36353, 75431, 156437};
    for (size_t i = 1; i < std::size(growth); ++i)
        EXPECT_EQ(PrimeHelper::ExpandPrime(growth[i - 1]), growth[i]);
    // Twice 1100000000 is 2200000000, above the 32-bit limit of 2147483647, so growth stops at the
    // largest allowed size; growing from that size throws, since no more room can be gained.
    EXPECT_EQ(PrimeHelper::ExpandPrime(1100000000), PrimeHelper::MaxPrimeArrayLength);
    EXPECT_THROW(PrimeHelper::ExpandPrime(PrimeHelper::MaxPrimeArrayLength), CollectionError);
}

TEST(SerializableDictionary, SaveAndRestoreKeepsKeysOrderAndVersion)
{
    Dict d;
    // The free list now leads from d's slot 3 to b's slot 1. After restoring, x takes slot 3, y
    // slot 1 and z the fresh slot 5, hence the order a, y, c, x, e, z.
    Apply(d, {"+a", "+b", "+c", "+d", "+e", "-b", "-d"});
    const std::string saved = Serialize(d.SaveState());

    Dict restored;
    ASSERT_TRUE(restored.TryRestoreState(Deserialize(saved)));
    EXPECT_EQ(Order(restored), Order(d));
    EXPECT_EQ(restored.Count(), 3);
    EXPECT_EQ(restored.Version(), d.Version());
    for (const char* key : {"a", "c", "e"})
        EXPECT_TRUE(restored.ContainsKey(key)) << key;
    EXPECT_FALSE(restored.ContainsKey("b"));

    // The free list survives too: both fill the same holes in the same order.
    Apply(d, {"+x", "+y", "+z"});
    Apply(restored, {"+x", "+y", "+z"});
    EXPECT_EQ(Order(restored), Order(d));
    EXPECT_EQ(Order(restored), (std::vector<std::string>{"a", "y", "c", "x", "e", "z"}));
}

// Hashes are part of the stored state, so they have to come out the same in another run.
TEST(SerializableDictionary, StoredHashesAreFixedTextHashes)
{
    Dict d;
    d.Add("a", 1);
    const Dict::State s = d.SaveState();
    // 32-bit FNV-1a of "a" is 0xE40C292C; the top bit is cleared before storing.
    EXPECT_EQ(s.hashCodes[0], 0x640C292C);
    // The hash modulo the 3 buckets picks the chain start, 2 here, which holds slot 0. Clearing
    // the top bit keeps the stored number from being negative, so the remainder is a valid index.
    EXPECT_EQ(s.buckets[0x640C292C % 3], 0);
}

TEST(SerializableDictionary, BrokenStoredStatesAreRefusedWithALogLine)
{
    Dict source;
    Apply(source, {"+a", "+b", "+c", "-b"});
    const Dict::State good = source.SaveState();
    // The rows spoil a state with a in slot 0, a hole in slot 1 and c in slot 2. Left unchecked, a
    // chain that links to itself could keep a lookup going without end, and a free list leading to
    // slot 0 would let the next add overwrite a.
    struct Row
    {
        const char* what;
        void (*spoil)(Dict::State&);
    } rows[] = {
        {"short key array", [](Dict::State& s) { s.keys.pop_back(); }},
        {"count past capacity", [](Dict::State& s) { s.count = 99; }},
        {"bucket points outside", [](Dict::State& s) { s.buckets[0] = 50; }},
        {"chain loops",
         [](Dict::State& s)
         {
             for (int32_t& b : s.buckets)
                 if (b >= 0)
                     s.next[b] = b;
         }},
        {"hash of another key", [](Dict::State& s) { s.keys[0] = "zz"; }},
        {"free count off", [](Dict::State& s) { s.freeCount = 0; }},
        {"free list into a live slot", [](Dict::State& s) { s.freeList = 0; }},
    };
    for (const Row& r : rows)
    {
        Dict::State bad = good;
        r.spoil(bad);
        Dict target;
        // A refused restore must leave the target as it was, so it starts with an entry of its
        // own.
        target.Add("keep", 7);
        engine::ConsoleCapture capture;
        EXPECT_FALSE(target.TryRestoreState(bad)) << r.what;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "stored state refused")) << r.what;
        EXPECT_EQ(Order(target), std::vector<std::string>{"keep"}) << r.what;
    }

    Dict emptyTarget;
    // A state with no arrays counts as an empty dictionary, and the first add then sets up the
    // smallest size, 3.
    Dict::State empty;
    EXPECT_TRUE(emptyTarget.TryRestoreState(empty));
    emptyTarget.Add("a", 1);
    EXPECT_EQ(emptyTarget.Capacity(), 3);
}
