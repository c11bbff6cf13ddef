/*
 * Serializes an object graph into a stream of NRBF records. TryWrite runs one WriteSession, which
 * starts at the root and works through a queue: writing an object's slots emits references and
 * queues the objects met for the first time, while strings and some value types are written in
 * place. Ids come from one counter shared by objects, libraries and inline values, so the order of
 * lookups shapes the output bytes and must not be changed casually. The first failure is kept,
 * ends the work and makes TryWrite discard the output.
 */
#include "engine/serialization/NrbfWriter.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/serialization/NrbfGraph.h"
#include "serialization/NrbfWire.h"

#include <climits>
#include <deque>
#include <map>
#include <unordered_map>

namespace engine
{
namespace
{

using nrbfwire::Record;

/// Value types may hold value types; this bounds the inline nesting (and catches one holding itself).
constexpr int kMaxInlineDepth = 64;

// Accepts an optional minus, digits and at most one point, with at least one digit on either side
// of it. So "-1.50", "5." and ".5" pass, while "", "-", ".", "+1" and "1e5" do not. Neither range
// nor precision is checked.
bool IsDecimalText(const std::string& text)
{
    size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    }
    return digits > 0 && i == text.size();
}

// Holds the state of a single write. It refers to the graph and the output without owning them,
// and it keeps pointers into the graph, so the graph must stay alive and unchanged until Run
// returns. The counters are not reset, so each write needs a new session.
class WriteSession
{
  public:
    WriteSession(const NrbfGraph& graph, std::vector<uint8_t>& out) : m_graph(graph), m_out(out) {}

    // Writes the header, then the queued objects in first-in, first-out order, then the end
    // record. After a failure the output still gets its end record but is incomplete, so the
    // result must be checked before the bytes are used.
    bool Run()
    {
        const int32_t root = m_graph.Root().NodeIndex();
        if (!ValidNode(root))
            return Fail("the root is not an object of the graph");
        bool isNew = false;
        // The root is looked up before anything else and therefore gets id 1, which the header has
        // to name before the root's own record exists.
        const int32_t topId = GetId(root, isNew);
        m_queue.push_back(root);

        Byte(static_cast<uint8_t>(Record::SerializedStreamHeader));
        Int32(topId);
        Int32(-1);
        Int32(1);
        Int32(0);

        while (!m_queue.empty() && m_error.empty())
        {
            const int32_t index = m_queue.front();
            m_queue.pop_front();
            const NrbfNode& node = m_graph.Node(index);
            // An index enters the queue only after GetId has stored its id, so this lookup finds
            // an entry.
            const int32_t id = m_ids.at(index);
            // The library record has to precede the object's record, because the latter refers to
            // the library by id.
            EnsureLibrary(NodeLibrary(node));
            // Only a root that is itself a string gets here, since WriteNodeSlot writes strings in
            // place and never queues them.
            if (const auto* text = std::get_if<std::string>(&node.content))
            {
                FlushNulls();
                Byte(static_cast<uint8_t>(Record::BinaryObjectString));
                Int32(id);
                String(*text);
            }
            else if (const auto* instance = std::get_if<NrbfClass>(&node.content))
                WriteClass(*instance, id);
            else
                WriteArray(std::get<NrbfArray>(node.content), id);
        }
        FlushNulls();
        Byte(static_cast<uint8_t>(Record::MessageEnd));
        return m_error.empty();
    }

    const std::string& Error() const { return m_error; }

  private:
    // Keeps the first reason, as later ones are often consequences of it. It returns false so that
    // a check can fail and return in one statement.
    bool Fail(const std::string& reason)
    {
        if (m_error.empty())
            m_error = reason;
        return false;
    }

    bool ValidNode(int32_t index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_graph.NodeCount();
    }

    // The formatter's id counter: every lookup that is not a repeat of the previous one uses up a number,
    // even when the object already has an id; value types outside object slots take the negated number.
    int32_t GetId(int64_t key, bool& isNew)
    {
        if (key == m_previousKey)
        {
            isNew = false;
            return m_previousId;
        }
        // The number is taken before the table is consulted, so a known object uses one up too.
        // Looking up nodes 0, 3, 3, 0 and 8 in turn gives 1, 2, 2, 1 and 4: the second 3 is a
        // repeat and free, and the second 0 spends number 3.
        const int32_t candidate = TakeNumber();
        int32_t id = candidate;
        isNew = true;
        // Negative keys belong to libraries and are not stored here; m_libraries remembers their
        // ids instead.
        if (key >= 0)
        {
            const auto [it, inserted] = m_ids.try_emplace(static_cast<int32_t>(key), candidate);
            isNew = inserted;
            id = it->second;
        }
        m_previousKey = key;
        m_previousId = id;
        return id;
    }

    // INT32_MAX is the stop value and not a usable id: reaching it fails the write, and the
    // counter stays there instead of overflowing.
    int32_t TakeNumber()
    {
        if (m_currentId == INT32_MAX)
        {
            Fail("too many objects for 32-bit ids");
            return INT32_MAX;
        }
        return m_currentId++;
    }

    // Gives the library an object's record refers to directly: that of a class, or that of an
    // array's elements if they are of kind Class. Other nodes yield the shared empty string, which
    // EnsureLibrary takes as nothing to announce.
    static const std::string& NodeLibrary(const NrbfNode& node)
    {
        static const std::string none;
        if (const auto* instance = std::get_if<NrbfClass>(&node.content))
            return instance->library;
        if (const auto* array = std::get_if<NrbfArray>(&node.content))
            return array->element.kind == NrbfBinaryType::Class ? array->element.library : none;
        return none;
    }

    // Writes a library record the first time a name is seen and does nothing but flush nulls
    // later. It must run between records and not halfway through one, since it may append a whole
    // record of its own.
    void EnsureLibrary(const std::string& library)
    {
        if (library.empty())
            return;
        // Nulls counted so far belong to array elements that come before whatever follows, so they
        // must go out ahead of a library record.
        FlushNulls();
        if (m_libraries.count(library) != 0)
            return;
        bool isNew = false;
        // Each library lookup is a fresh object to the formatter, so it never repeats the previous key.
        const int32_t id = GetId(m_nextLibraryKey--, isNew);
        m_libraries.emplace(library, id);
        Byte(static_cast<uint8_t>(Record::BinaryLibrary));
        Int32(id);
        String(library);
    }

    // Where a failure is, as text built only when something fails: a member of a class, or an array's
    // element.
    struct Where
    {
        const NrbfMember* member = nullptr;
        const std::string* owner = nullptr;

        std::string Text() const
        {
            return member ? Format("member {0} of {1}", member->name, *owner)
                          : std::string("an array element");
        }
    };

    // Does the test without building any text, as it runs for each member of each class instance
    // written. It has to agree with CheckTypeSlow: a type rejected here but accepted there would
    // pass as valid.
    static bool CheckTypeFast(const NrbfMemberType& type)
    {
        switch (type.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            return IsStorablePrimitive(type.primitive);
        case NrbfBinaryType::SystemClass:
            return !type.className.empty();
        case NrbfBinaryType::Class:
            return !type.className.empty() && !type.library.empty();
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray:
            return true;
        }
        return false;
    }

    bool CheckType(const NrbfMemberType& type, const Where& where)
    {
        if (CheckTypeFast(type))
            return true;
        return CheckTypeSlow(type, where.member ? where.Text() : std::string("an array's element type"));
    }

    bool CheckTypeSlow(const NrbfMemberType& type, const std::string& where)
    {
        switch (type.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            if (!IsStorablePrimitive(type.primitive))
                return Fail(where + " has no storable primitive type");
            return true;
        case NrbfBinaryType::SystemClass:
            if (type.className.empty())
                return Fail(where + " names no class");
            return true;
        case NrbfBinaryType::Class:
            if (type.className.empty() || type.library.empty())
                return Fail(where + " names no class or no library");
            return true;
        case NrbfBinaryType::String:
        case NrbfBinaryType::Object:
        case NrbfBinaryType::ObjectArray:
        case NrbfBinaryType::StringArray:
            return true;
        }
        return Fail(where + " has an unknown type kind");
    }

    // Writes a class record and its member values. The id is positive for a queued object and
    // negative for a value type written in place, in which case the call comes from within another
    // object's values. Each way out lowers m_depth again, so that siblings do not add to the
    // nesting.
    void WriteClass(const NrbfClass& instance, int32_t id)
    {
        if (++m_depth > kMaxInlineDepth)
        {
            Fail(Format("value types nested deeper than {0} in {1}", kMaxInlineDepth, instance.name));
            --m_depth;
            return;
        }
        if (instance.name.empty())
            Fail("a class without a name");
        // All member types are checked before the first byte of the record, so TypeInfo can rely
        // on names and libraries being present.
        for (const NrbfMember& member : instance.members)
            CheckType(member.type, Where{&member, &instance.name});
        if (!m_error.empty())
        {
            --m_depth;
            return;
        }

        // Libraries of the members' objects are announced before the record that refers to them.
        for (const NrbfMember& member : instance.members)
        {
            if (member.type.kind == NrbfBinaryType::Primitive || member.type.kind == NrbfBinaryType::String)
                continue;
            // A member of kind Class names its library in the type information, so the declared
            // one is needed even if the value is null. For the remaining kinds the library of the
            // object actually held is announced, if there is one.
            if (member.type.kind == NrbfBinaryType::Class)
                EnsureLibrary(member.type.library);
            else if (ValidNode(member.value.NodeIndex()))
                EnsureLibrary(NodeLibrary(m_graph.Node(member.value.NodeIndex())));
        }
        EnsureLibrary(instance.library);
        FlushNulls();

        // A class seen before with the same members is written as its own id plus the id of the
        // earlier instance, leaving out names and types. If the layout differs, the description is
        // written again in full.
        const auto known = m_metadata.find(instance.name);
        if (known != m_metadata.end() && SameLayout(*known->second.instance, instance))
        {
            Byte(static_cast<uint8_t>(Record::ClassWithId));
            Int32(id);
            Int32(known->second.id);
        }
        else
        {
            const bool system = instance.library.empty();
            Byte(static_cast<uint8_t>(system ? Record::SystemClassWithMembersAndTypes
                                             : Record::ClassWithMembersAndTypes));
            Int32(id);
            String(instance.name);
            Int32(static_cast<int32_t>(instance.members.size()));
            // The description goes column by column: all names, then all kinds, then the extra
            // type details. Merging these loops would change the format.
            for (const NrbfMember& member : instance.members)
                String(member.name);
            for (const NrbfMember& member : instance.members)
                Byte(static_cast<uint8_t>(member.type.kind));
            for (const NrbfMember& member : instance.members)
                TypeInfo(member.type);
            // EnsureLibrary ran for this name above, so the entry exists.
            if (!system)
                Int32(m_libraries.at(instance.library));
            // The first layout of a name stays the one to refer to. A later instance with another
            // layout does not replace it, so instances of the first layout can still use the short
            // record.
            if (known == m_metadata.end())
                m_metadata.emplace(instance.name, Metadata{id, &instance});
        }

        // Values follow the record directly and carry no names, so they must come in the same
        // order as the members described above.
        for (const NrbfMember& member : instance.members)
        {
            if (!m_error.empty())
                break;
            WriteMember(member, instance.name);
        }
        --m_depth;
    }

    // Compares member names and types in order, not values. Two classes with the same members in a
    // different order count as different, because values are matched to members by position.
    static bool SameLayout(const NrbfClass& a, const NrbfClass& b)
    {
        if (a.members.size() != b.members.size())
            return false;
        for (size_t i = 0; i < a.members.size(); ++i)
        {
            if (a.members[i].name != b.members[i].name || !(a.members[i].type == b.members[i].type))
                return false;
        }
        return true;
    }

    // Writes what a kind byte leaves open: the primitive's code, a class name, or a class name
    // with its library id. Strings, objects and arrays of these need nothing more, and adding a
    // byte for them would shift all that follows.
    void TypeInfo(const NrbfMemberType& type)
    {
        switch (type.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            Byte(static_cast<uint8_t>(type.primitive));
            break;
        case NrbfBinaryType::SystemClass:
            String(type.className);
            break;
        case NrbfBinaryType::Class:
        {
            String(type.className);
            const auto library = m_libraries.find(type.library);
            // Callers announce the library first, so this catches a break in that order. The zero
            // written next only fills the place, as the failure discards the output.
            if (library == m_libraries.end())
                Fail("library " + type.library + " was not announced");
            Int32(library == m_libraries.end() ? 0 : library->second);
            break;
        }
        default:
            break;
        }
    }

    // Picks the form by the declared type first and the value second. A declared primitive goes
    // out as bare bytes because the class description already gives its type; a primitive in an
    // object member needs its type code in front.
    void WriteMember(const NrbfMember& member, const std::string& owner)
    {
        const NrbfValue& value = member.value;
        const NrbfMemberType& type = member.type;
        const Where where{&member, &owner};
        if (type.kind == NrbfBinaryType::Primitive)
        {
            if (!value.IsPrimitive() || value.Type() != type.primitive)
            {
                Fail(where.Text() + " does not hold its primitive type");
                return;
            }
            Primitive(value);
            return;
        }
        // Members get one null record each; only array elements are gathered into runs.
        if (value.IsNull())
        {
            FlushNulls();
            Byte(static_cast<uint8_t>(Record::ObjectNull));
            return;
        }
        if (value.IsPrimitive())
        {
            if (type.kind != NrbfBinaryType::Object)
            {
                Fail(where.Text() + " holds a primitive but is not of type object");
                return;
            }
            TypedPrimitive(value);
            return;
        }
        WriteNodeSlot(value.NodeIndex(), type, where);
    }

    // A node in a member or element slot of the given declared type: strings inline the first time,
    // value types inline where the slot has their own type, everything else by reference.
    void WriteNodeSlot(int32_t index, const NrbfMemberType& slot, const Where& where)
    {
        if (!ValidNode(index))
        {
            Fail(where.Text() + " references no object of the graph");
            return;
        }
        const NrbfNode& node = m_graph.Node(index);
        if (const auto* text = std::get_if<std::string>(&node.content))
        {
            if (slot.kind != NrbfBinaryType::String && slot.kind != NrbfBinaryType::Object)
            {
                Fail(where.Text() + " holds a string but is not of type string or object");
                return;
            }
            bool isNew = false;
            // The same id lookup serves both forms: the first use writes the text under this id,
            // and later uses write a reference to it.
            const int32_t id = GetId(index, isNew);
            FlushNulls();
            if (isNew)
            {
                Byte(static_cast<uint8_t>(Record::BinaryObjectString));
                Int32(id);
                String(*text);
            }
            else
                Reference(id);
            return;
        }
        if (slot.kind == NrbfBinaryType::String || slot.kind == NrbfBinaryType::Primitive)
        {
            Fail(where.Text() + " holds an object but is of type string or primitive");
            return;
        }
        if (const auto* instance = std::get_if<NrbfClass>(&node.content))
        {
            const bool arraySlot = slot.kind == NrbfBinaryType::ObjectArray ||
                                   slot.kind == NrbfBinaryType::StringArray ||
                                   slot.kind == NrbfBinaryType::PrimitiveArray;
            if (arraySlot)
            {
                Fail(where.Text() + " is of an array type but holds a class instance");
                return;
            }
            // In an object slot a value type falls through and is queued and referenced like other
            // objects.
            if (instance->isValueType && slot.kind != NrbfBinaryType::Object)
            {
                // The negated number is not stored for the node, so a value type held by two slots
                // is written out twice. Taking it also leaves the previous key alone: if node 4
                // has id 7 and an inline value without object members takes -8, another lookup of
                // node 4 is still a repeat.
                const int32_t id = -TakeNumber();
                WriteClass(*instance, id);
                return;
            }
        }
        else
        {
            const NrbfArray& array = std::get<NrbfArray>(node.content);
            // Slots of an array kind demand the matching element kind, and for primitives the same
            // primitive too. Arrays of class elements fit only slots of kind Object, SystemClass
            // or Class.
            const bool fits =
                (slot.kind == NrbfBinaryType::ObjectArray && array.element.kind == NrbfBinaryType::Object) ||
                (slot.kind == NrbfBinaryType::StringArray && array.element.kind == NrbfBinaryType::String) ||
                (slot.kind == NrbfBinaryType::PrimitiveArray &&
                 array.element.kind == NrbfBinaryType::Primitive &&
                 array.element.primitive == slot.primitive) ||
                slot.kind == NrbfBinaryType::Object || slot.kind == NrbfBinaryType::SystemClass ||
                slot.kind == NrbfBinaryType::Class;
            if (!fits)
            {
                Fail(where.Text() + " holds an array of another element type");
                return;
            }
        }
        bool isNew = false;
        const int32_t id = GetId(index, isNew);
        // Queuing only on the first lookup writes each object once and lets graphs with cycles
        // come to an end.
        if (isNew && id > 0)
            m_queue.push_back(index);
        Reference(id);
    }

    // Writes an array record and its elements. The record type depends on the element kind:
    // primitives, strings and objects have compact records of their own, and class elements use
    // the general one with type information.
    void WriteArray(const NrbfArray& array, int32_t id)
    {
        const NrbfMemberType& element = array.element;
        if (!CheckType(element, Where{}))
            return;
        if (element.kind == NrbfBinaryType::ObjectArray || element.kind == NrbfBinaryType::StringArray ||
            element.kind == NrbfBinaryType::PrimitiveArray)
        {
            Fail("arrays of arrays are not supported");
            return;
        }
        // This check must precede the cast to a 32-bit length below, and it also keeps the count
        // of pending nulls within range.
        if (array.items.size() > static_cast<size_t>(INT32_MAX))
        {
            Fail("an array longer than 32-bit lengths allow");
            return;
        }
        if (element.kind == NrbfBinaryType::Class)
            EnsureLibrary(element.library);
        FlushNulls();
        const auto length = static_cast<int32_t>(array.items.size());
        switch (element.kind)
        {
        case NrbfBinaryType::Primitive:
            Byte(static_cast<uint8_t>(Record::ArraySinglePrimitive));
            Int32(id);
            Int32(length);
            Byte(static_cast<uint8_t>(element.primitive));
            // Elements follow as bare bytes, since the record gives their type once. Each must
            // therefore have exactly that type, or the reader would lose its place.
            for (const NrbfValue& item : array.items)
            {
                if (!item.IsPrimitive() || item.Type() != element.primitive)
                {
                    Fail("a primitive array holds a value of another type");
                    return;
                }
                Primitive(item);
            }
            return;
        case NrbfBinaryType::String:
            Byte(static_cast<uint8_t>(Record::ArraySingleString));
            Int32(id);
            Int32(length);
            break;
        case NrbfBinaryType::Object:
            Byte(static_cast<uint8_t>(Record::ArraySingleObject));
            Int32(id);
            Int32(length);
            break;
        // Only SystemClass and Class elements reach this case, as the array kinds were refused
        // above.
        default:
            Byte(static_cast<uint8_t>(Record::BinaryArray));
            Int32(id);
            Byte(nrbfwire::kBinaryArraySingle);
            Int32(1);
            Int32(length);
            Byte(static_cast<uint8_t>(element.kind));
            TypeInfo(element);
            break;
        }
        for (const NrbfValue& item : array.items)
        {
            if (!m_error.empty())
                return;
            // Nulls are only counted here, and the next element that writes something flushes them
            // first. For A, null, null, null, B the run becomes a single record with count 3,
            // placed just before B.
            if (item.IsNull())
                ++m_pendingNulls;
            else if (item.IsPrimitive())
            {
                if (element.kind != NrbfBinaryType::Object)
                {
                    Fail("a primitive in an array whose elements are not objects");
                    return;
                }
                TypedPrimitive(item);
            }
            else
                WriteNodeSlot(item.NodeIndex(), element, Where{});
        }
        // Nulls at the end have no later element to push them out, and they must be written before
        // the next object's record begins.
        FlushNulls();
    }

    // Picks the shortest record for the run: 1 null takes one byte, 2 to 255 take two, and 256 or
    // more take five. Whatever writes an array element has to call this first, or the nulls would
    // land behind it.
    void FlushNulls()
    {
        if (m_pendingNulls == 0)
            return;
        if (m_pendingNulls == 1)
            Byte(static_cast<uint8_t>(Record::ObjectNull));
        else if (m_pendingNulls < 256)
        {
            Byte(static_cast<uint8_t>(Record::ObjectNullMultiple256));
            Byte(static_cast<uint8_t>(m_pendingNulls));
        }
        else
        {
            Byte(static_cast<uint8_t>(Record::ObjectNullMultiple));
            Int32(m_pendingNulls);
        }
        m_pendingNulls = 0;
    }

    void Reference(int32_t id)
    {
        FlushNulls();
        Byte(static_cast<uint8_t>(Record::MemberReference));
        Int32(id);
    }

    void TypedPrimitive(const NrbfValue& value)
    {
        FlushNulls();
        Byte(static_cast<uint8_t>(Record::MemberPrimitiveTyped));
        Byte(static_cast<uint8_t>(value.Type()));
        Primitive(value);
    }

    // Writes the value alone, without a type code. Decimals go out as length-prefixed text and
    // Chars as UTF-8, so their size varies; the rest take a fixed number of bytes.
    void Primitive(const NrbfValue& value)
    {
        const NrbfPrimitiveType type = value.Type();
        if (type == NrbfPrimitiveType::Decimal)
        {
            if (!IsDecimalText(value.DecimalText()))
                Fail("a Decimal whose text is not a decimal number: " + value.DecimalText());
            String(value.DecimalText());
            return;
        }
        if (type == NrbfPrimitiveType::Char)
        {
            Utf8(static_cast<char32_t>(value.Raw()));
            return;
        }
        if (type == NrbfPrimitiveType::Boolean && value.Raw() > 1)
            Fail("a Boolean that is neither 0 nor 1");
        const int size = nrbfwire::FixedSize(type);
        // Zero means FixedSize knows no width for the type, and Decimal and Char have already been
        // dealt with above.
        if (size == 0)
        {
            Fail("a value of a primitive type that cannot be stored");
            return;
        }
        uint8_t bytes[8];
        // Low byte first, whatever the machine's byte order: an Int16 with raw value 0x0102
        // becomes 02 01. The largest fixed size is 8, which the buffer matches.
        for (int i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(value.Raw() >> (8 * i));
        m_out.insert(m_out.end(), bytes, bytes + size);
    }

    // Encodes one character in one to four bytes. U+20AC, for example, lies below 0x10000 and
    // becomes E2 82 AC. Surrogates are refused because they have no valid UTF-8 form.
    void Utf8(char32_t c)
    {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            Fail("a Char that is not a Unicode scalar value");
            return;
        }
        if (c < 0x80)
            Byte(static_cast<uint8_t>(c));
        else if (c < 0x800)
        {
            Byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            Byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
        else
        {
            Byte(static_cast<uint8_t>(0xF0 | (c >> 18)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    void Byte(uint8_t b) { m_out.push_back(b); }

    void Int32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        const uint8_t bytes[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                  static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
        m_out.insert(m_out.end(), bytes, bytes + 4);
    }

    // Length-prefixed: the byte count in 7-bit groups, low group first, then the UTF-8 bytes.
    void String(const std::string& given)
    {
        // Text from outside (a player's input, a remote value) may not be UTF-8; readers refuse such
        // bytes, so they go out as the replacement character.
        const std::string repaired = nrbfwire::IsUtf8(given) ? std::string() : nrbfwire::ToUtf8(given);
        // An empty repair means the text was fine: text that needs repair gains at least one
        // replacement character, so its result cannot be empty.
        const std::string& text = repaired.empty() ? given : repaired;
        // The repaired text is measured, because replacing one bad byte with three can make it
        // longer than what was given.
        if (text.size() > static_cast<size_t>(INT32_MAX))
        {
            Fail("a string longer than 32-bit lengths allow");
            return;
        }
        auto length = static_cast<uint32_t>(text.size());
        // The high bit says that another group follows. A length of 300 gives 0xAC, then 300 >> 7
        // = 2 ends the loop and is written as 0x02.
        while (length >= 0x80)
        {
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    // Remembers the instance whose record described a class, for later instances to refer to. The
    // id is negative if that instance was a value type written in place, and the pointer leads
    // into the graph.
    struct Metadata
    {
        int32_t id = 0;
        const NrbfClass* instance = nullptr;
    };

    const NrbfGraph& m_graph;
    std::vector<uint8_t>& m_out;
    std::string m_error;
    int32_t m_currentId = 1;
    // Starts at a value that no key takes: node indexes are not negative, and library keys count
    // down from -1.
    int64_t m_previousKey = INT64_MIN;
    int32_t m_previousId = 0;
    int64_t m_nextLibraryKey = -1;
    // Ids by node index, for objects that can be referenced; inline value types have no entry.
    std::unordered_map<int32_t, int32_t> m_ids;
    std::map<std::string, int32_t> m_libraries;
    std::map<std::string, Metadata> m_metadata;
    // Nodes that have an id, and apart from the root a reference in the output, but whose own
    // record is still to be written.
    std::deque<int32_t> m_queue;
    int32_t m_pendingNulls = 0;
    int m_depth = 0;
};

} // namespace

// Replaces whatever the output held. On failure the output is left empty rather than partly
// filled, and the reason is logged and also copied to error if the caller passed one. On success
// error is not touched, so the return value is what tells the outcome.
bool NrbfWriter::TryWrite(const NrbfGraph& graph, std::vector<uint8_t>& out, std::string* error)
{
    out.clear();
    WriteSession session(graph, out);
    if (session.Run())
        return true;
    out.clear();
    const std::string reason = "[Nrbf] cannot write graph: " + session.Error();
    Console::LogError(reason);
    if (error)
        *error = reason;
    return false;
}

} // namespace engine
