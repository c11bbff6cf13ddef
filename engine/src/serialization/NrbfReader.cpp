/*
 * Decodes a .NET binary-format byte stream into a node graph and stops at the first thing it does
 * not accept. A session first checks the stream header, then reads records until the end record,
 * recursing from classes and arrays into the values they hold. Objects become graph nodes found by
 * file id, and references are parked as fixups, since their targets may come later in the input.
 * Once the end record is reached, the fixups are checked and patched, the root is set and, unless
 * allowed, cycles are refused. Limits on depth, slots and built bytes apply throughout, and the
 * first error wins.
 */
#include "engine/serialization/NrbfReader.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/serialization/NrbfGraph.h"
#include "engine/serialization/NrbfTypeName.h"
#include "serialization/NrbfWire.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace engine
{
namespace
{

using nrbfwire::Record;

// Holds the state of one read. Run is meant to be called once per session: position, budgets, id
// tables and the first error carry over and are not reset.
class ReadSession
{
  public:
    ReadSession(std::span<const uint8_t> data, const NrbfReadOptions& options)
        : m_data(data), m_options(options)
    {
        // The byte budget grows with the input: with a base of 1000, 10 per input byte and 50
        // bytes of data it is 1500. The division tests for overflow before multiplying, so a huge
        // product becomes SIZE_MAX instead of wrapping to a small budget. A factor of 0 leaves
        // just the base.
        const size_t perByte = options.bytesPerInputByte;
        m_byteBudget = perByte != 0 && data.size() > (SIZE_MAX - options.baseBytes) / perByte
                           ? SIZE_MAX
                           : options.baseBytes + data.size() * perByte;
    }

    // Returns false with the reason in m_error. The graph may be half built by then, so the caller
    // must not use it after a failure.
    bool Run()
    {
        uint8_t code = 0;
        int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
        // The emptiness test comes before U8 because Fail keeps the first message: U8 on empty
        // input would record the vaguer "ends inside a record".
        if (Remaining() == 0 || !U8(code) || code != static_cast<uint8_t>(Record::SerializedStreamHeader))
            return Fail("the input does not start with a stream header");
        if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor))
            return false;
        if (major != 1 || minor != 0)
            return Fail(Format("unsupported format version {0}.{1}", major, minor));

        for (;;)
        {
            const size_t at = m_pos;
            if (Remaining() == 0)
                return Fail("the input ends before the end record");
            // The result can be ignored here, as the check above has made sure that one byte is
            // left.
            U8(code);
            if (code == static_cast<uint8_t>(Record::MessageEnd))
                break;
            switch (static_cast<Record>(code))
            {
            case Record::BinaryLibrary:
                if (!Library())
                    return false;
                break;
            case Record::ClassWithId:
            case Record::SystemClassWithMembers:
            case Record::ClassWithMembers:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes:
                // Passing false marks the instance as standing on its own between records, not in
                // place of a value.
                if (ClassRecord(code, false) < 0)
                    return false;
                break;
            case Record::BinaryObjectString:
                if (StringRecord() < 0)
                    return false;
                break;
            case Record::BinaryArray:
            case Record::ArraySinglePrimitive:
            case Record::ArraySingleObject:
            case Record::ArraySingleString:
                if (ArrayRecord(code) < 0)
                    return false;
                break;
            default:
                // Steps back over the code byte so that the offset in the message points at the
                // unexpected record itself.
                m_pos = at;
                return Fail(Format("unexpected record {0} between objects", static_cast<int>(code)));
            }
        }
        // Whatever follows the end record is not ours (an older, longer save may linger there).

        for (const Fixup& fixup : m_fixups)
        {
            // Ids resolve here and not while reading, because a record may refer to an object that
            // comes after it or to one that is still being read.
            const auto target = m_objects.find(fixup.id);
            if (target == m_objects.end())
                return Fail(Format("reference to unknown object id {0}", fixup.id));
            const NrbfNode& referenced = m_graph.Node(static_cast<size_t>(target->second));
            NrbfNode& node = m_graph.Node(static_cast<size_t>(fixup.node));
            // A fixup is made for a class member or an array element, so content that is not a
            // class must be an array.
            auto* instance = std::get_if<NrbfClass>(&node.content);
            const NrbfMemberType& declared =
                instance ? instance->members[fixup.slot].type : std::get<NrbfArray>(node.content).element;
            // Inline values are checked against the declared type as they are read. For a
            // reference the target's kind is known just now, so the check happens here, before the
            // slot is written.
            if (!Fits(declared, referenced))
                return Fail(Format("object id {0} is referenced where its kind does not fit", fixup.id));
            if (instance)
                instance->members[fixup.slot].value = NrbfValue::Ref(target->second);
            else
                std::get<NrbfArray>(node.content).items[fixup.slot] = NrbfValue::Ref(target->second);
        }
        const auto root = m_objects.find(rootId);
        if (root == m_objects.end())
            return Fail(Format("the root object id {0} is not in the input", rootId));
        m_graph.SetRoot(NrbfValue::Ref(root->second));
        // This must follow the fixups: until they are patched, the graph lacks the very links that
        // can close a cycle. HasCycle records the error itself.
        if (!m_options.allowCycles && HasCycle())
            return false;
        return true;
    }

    NrbfGraph& Graph() { return m_graph; }
    const std::string& Error() const { return m_error; }

  private:
    // The shape of a class, kept under the id of the record that defined it. A later ClassWithId
    // record gives that id in place of repeating names and types. The two vectors run in parallel:
    // names[i] belongs to types[i].
    struct Metadata
    {
        std::string name;
        std::string library;
        std::vector<std::string> names;
        std::vector<NrbfMemberType> types;
        // What one instance of the class builds: its names and member types are copied per instance.
        size_t instanceBytes = 0;
    };

    // A reference waiting for its target: `node` is the graph index of the holder, `slot` the
    // member or element position within it, and `id` the file id to look up.
    struct Fixup
    {
        int32_t node = 0;
        uint32_t slot = 0;
        int32_t id = 0;
    };

    // One record standing for a value: a value, a reference still to resolve, or a run of nulls.
    struct Slot
    {
        NrbfValue value;
        int32_t referenceId = 0;
        int32_t nullRun = 0;
    };

    // Keeps the first reason, which lies closest to the cause, and drops later ones. It returns
    // false so callers can write `return Fail(...)`; those that return an index add `, -1` through
    // the comma operator.
    bool Fail(const std::string& reason)
    {
        if (m_error.empty())
            m_error = Format("{0} (offset {1})", reason, m_pos);
        return false;
    }

    // Cannot wrap as long as m_pos stays within the data, so code that moves m_pos forward has to
    // check the length first.
    size_t Remaining() const { return m_data.size() - m_pos; }

    bool Need(size_t bytes)
    {
        if (Remaining() < bytes)
            return Fail("the input ends inside a record");
        return true;
    }

    bool U8(uint8_t& out)
    {
        if (!Need(1))
            return false;
        out = m_data[m_pos++];
        return true;
    }

    // Assembles `size` bytes with the lowest first, whatever the byte order of the host: the bytes
    // 01 02 give 0x0201. `size` must not exceed 8, or the shift would leave the 64 bits of `out`.
    bool Raw(int size, uint64_t& out)
    {
        if (!Need(static_cast<size_t>(size)))
            return false;
        out = 0;
        for (int i = 0; i < size; ++i)
            out |= static_cast<uint64_t>(m_data[m_pos + i]) << (8 * i);
        m_pos += static_cast<size_t>(size);
        return true;
    }

    bool I32(int32_t& out)
    {
        uint64_t raw = 0;
        if (!Raw(4, raw))
            return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(raw));
        return true;
    }

    // Reads a length in 7-bit groups, low group first, then that many bytes. The length bytes AC
    // 02 give 0x2C + (2 << 7) = 300. The copy is not charged here; callers that keep the text
    // charge for it.
    bool Text(std::string& out)
    {
        uint32_t length = 0;
        for (int shift = 0;; shift += 7)
        {
            uint8_t b = 0;
            if (!U8(b))
                return false;
            // The fifth byte supplies bits 28 to 30, so just its low three bits may be set. The
            // mask also covers the continuation bit, which ends the loop here at the latest.
            if (shift == 28 && (b & 0xF8) != 0)
                return Fail("a string length that does not fit 31 bits");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0)
                break;
        }
        // Checked before the copy, so a false length cannot cause an allocation larger than the
        // input.
        if (length > Remaining())
            return Fail(Format("a string of {0} bytes with {1} left", length, Remaining()));
        out.assign(reinterpret_cast<const char*>(m_data.data() + m_pos), length);
        // Other readers of the format decode texts as UTF-8 and would not read back what we write.
        if (!nrbfwire::IsUtf8(out))
            return Fail("a string that is not UTF-8");
        m_pos += length;
        return true;
    }

    // Refuses negatives so that callers can cast the result to size_t; -1 would otherwise turn
    // into an enormous count.
    bool Count(int32_t& out, const char* what)
    {
        if (!I32(out))
            return false;
        if (out < 0)
            return Fail(Format("a negative {0}", what));
        return true;
    }

    // Heap bytes a copy of the text takes (short texts live inside the string object).
    static size_t HeapBytes(const std::string& text) { return text.size() > 15 ? text.size() + 1 : 0; }

    // Compares with what is left of the budget instead of adding first, so a huge request cannot
    // wrap. With a budget of 100 and 90 used, 10 passes and 11 fails. Call it before allocating:
    // it is what keeps small inputs from building large graphs.
    bool Charge(size_t bytes)
    {
        if (bytes > m_byteBudget - std::min(m_bytes, m_byteBudget))
            return Fail(Format("the input would build more than {0} bytes ({1} per input byte)", m_byteBudget,
                               m_options.bytesPerInputByte));
        m_bytes += bytes;
        return true;
    }

    // Charges `count` items of `each` bytes without overflowing.
    bool Charge(size_t count, size_t each)
    {
        // A product that does not fit becomes a request for SIZE_MAX, where a wrapped product
        // could look small and pass.
        if (each != 0 && count > SIZE_MAX / each)
            return Charge(SIZE_MAX);
        return Charge(count * each);
    }

    // Counts members and elements across the whole read, not per object, so many middling arrays
    // hit the limit just as one large array does.
    bool Spend(size_t slots)
    {
        if (slots > m_options.maxSlots - std::min(m_slots, m_options.maxSlots))
            return Fail(Format("more than {0} array elements and members", m_options.maxSlots));
        m_slots += slots;
        return true;
    }

    // Stores the name under its id. Types and classes look the id up as they are read, so a
    // library record has to come before the first record that names it.
    bool Library()
    {
        int32_t id = 0;
        std::string name;
        if (!I32(id) || !Text(name))
            return false;
        if (name.empty())
            return Fail(Format("library id {0} has no name", id));
        if (!m_libraries.emplace(id, std::move(name)).second)
            return Fail(Format("library id {0} defined twice", id));
        return true;
    }

    // Casts first and then lets IsStorablePrimitive judge the result, so callers never go on with
    // a code that failed the test.
    bool PrimitiveCode(NrbfPrimitiveType& out)
    {
        uint8_t code = 0;
        if (!U8(code))
            return false;
        out = static_cast<NrbfPrimitiveType>(code);
        if (!IsStorablePrimitive(out))
            return Fail(Format("primitive type code {0} is not a storable type", static_cast<int>(code)));
        return true;
    }

    // Reads a bare value whose type is already known, with no record code before it. Decimal is
    // stored as text and Char as UTF-8, so both have variable length and are handled before
    // FixedSize is asked.
    bool Primitive(NrbfPrimitiveType type, NrbfValue& out)
    {
        if (type == NrbfPrimitiveType::Decimal)
        {
            std::string text;
            if (!Text(text))
                return false;
            if (text.empty() || text.size() > 64 ||
                text.find_first_not_of("0123456789.-") != std::string::npos)
                return Fail("a Decimal whose text is not a decimal number");
            if (!Charge(HeapBytes(text)))
                return false;
            out = NrbfValue::Decimal(std::move(text));
            return true;
        }
        if (type == NrbfPrimitiveType::Char)
        {
            char32_t c = 0;
            if (!Utf8(c))
                return false;
            out = NrbfValue::Char(c);
            return true;
        }
        uint64_t raw = 0;
        if (!Raw(nrbfwire::FixedSize(type), raw))
            return false;
        // Other nonzero bytes are refused, not read as true.
        if (type == NrbfPrimitiveType::Boolean && raw > 1)
            return Fail("a Boolean that is neither 0 nor 1");
        out = NrbfValue::FromRaw(type, raw);
        return true;
    }

    // Decodes one character. The lead byte tells how many bytes follow and gives the top bits, and
    // each following byte adds six. For E2 82 AC: 2, then 2 * 64 + 2 = 130, then 130 * 64 + 44 =
    // 8364, which is U+20AC.
    bool Utf8(char32_t& out)
    {
        uint8_t lead = 0;
        if (!U8(lead))
            return false;
        int extra = 0;
        char32_t c = 0;
        if (lead < 0x80)
            c = lead;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, c = lead & 0x07;
        else
            return Fail("a Char that is not UTF-8");
        for (int i = 0; i < extra; ++i)
        {
            uint8_t next = 0;
            if (!U8(next))
                return false;
            if ((next & 0xC0) != 0x80)
                return Fail("a Char that is not UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        // The smallest code point that needs 0, 1, 2 or 3 extra bytes. Anything below it is an
        // overlong form: C0 80 decodes to 0, which is less than 0x80, and is refused.
        static const char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // The last range is the UTF-16 surrogates, which are not characters by themselves and have
        // no valid UTF-8 form.
        if (c < kMinimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return Fail("a Char that is not UTF-8");
        out = c;
        return true;
    }

    // Reads what follows a type code, so `type.kind` must be set beforehand. Kinds that need no
    // detail, such as String and Object, consume nothing.
    bool TypeInfo(NrbfMemberType& type)
    {
        switch (type.kind)
        {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            return PrimitiveCode(type.primitive);
        case NrbfBinaryType::SystemClass:
            if (!Text(type.className))
                return false;
            if (type.className.empty())
                return Fail("a member type that names no class");
            return true;
        case NrbfBinaryType::Class:
        {
            int32_t library = 0;
            if (!Text(type.className) || !I32(library))
                return false;
            if (type.className.empty())
                return Fail("a member type that names no class");
            // The name is copied into the type, so the finished graph does not depend on this
            // session's library ids.
            const auto found = m_libraries.find(library);
            if (found == m_libraries.end())
                return Fail(Format("type {0} names unknown library id {1}", type.className, library));
            type.library = found->second;
            return true;
        }
        default:
            return true;
        }
    }

    bool BinaryTypeCode(NrbfBinaryType& out)
    {
        uint8_t code = 0;
        if (!U8(code))
            return false;
        // PrimitiveArray is the highest code accepted; the range test comes before the cast, so
        // later switches see known kinds.
        if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray))
            return Fail(Format("member type code {0} is unknown", static_cast<int>(code)));
        out = static_cast<NrbfBinaryType>(code);
        return true;
    }

    // With an empty list no class passes. The test runs where a record defines a class;
    // ClassWithId needs none, since the metadata it names was stored after passing it.
    bool Allowed(const std::string& name)
    {
        for (const std::string& pattern : m_options.allowedClasses)
        {
            if (NrbfTypeName::Matches(pattern, name))
                return true;
        }
        return Fail("class " + name + " is not allowed here");
    }

    // Registers a node under its file id and returns its graph index, or -1 after recording an
    // error. Id 0 is refused because a Slot uses 0 to say that it holds no reference.
    int32_t NewNode(int32_t id, NrbfNode node)
    {
        if (id == 0)
        {
            Fail("an object with id 0");
            return -1;
        }
        node.fileId = id;
        // The node, its slot in the id table and the node list's growth.
        if (!Charge(2 * sizeof(NrbfNode) + 64))
            return -1;
        const int32_t index = m_graph.AddNode(std::move(node));
        // Strings, arrays and classes share this one table, so an id used by a string cannot be
        // used again by an array.
        if (!m_objects.emplace(id, index).second)
        {
            Fail(Format("object id {0} defined twice", id));
            return -1;
        }
        return index;
    }

    // Counts one level of nesting for as long as it lives. The destructor undoes the count on
    // every return path, including the many early failures.
    struct DepthGuard
    {
        explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
        ~DepthGuard() { --m_depth; }
        int& m_depth;
    };

    // Reads one class instance, and its definition too unless the record is ClassWithId. `inline_`
    // tells that the record stands in place of a value. Returns the node index, or -1 after an
    // error.
    int32_t ClassRecord(uint8_t code, bool inline_)
    {
        DepthGuard guard(m_depth);
        // ClassRecord, ArrayRecord and ValueRecord call one another, so this limit is what bounds
        // stack use on deeply nested input.
        if (m_depth > m_options.maxDepth)
            return Fail(Format("objects nested deeper than {0}", m_options.maxDepth)), -1;
        const auto record = static_cast<Record>(code);
        if (record == Record::SystemClassWithMembers || record == Record::ClassWithMembers)
            return Fail("class records without member types are not supported"), -1;

        int32_t id = 0;
        const Metadata* metadata = nullptr;
        if (record == Record::ClassWithId)
        {
            int32_t metadataId = 0;
            if (!I32(id) || !I32(metadataId))
                return -1;
            // The definition must already have been read; unlike object references, metadata ids
            // are not resolved later.
            const auto found = m_metadata.find(metadataId);
            if (found == m_metadata.end())
                return Fail(Format("class metadata id {0} is unknown", metadataId)), -1;
            metadata = &found->second;
        }
        else
        {
            Metadata fresh;
            int32_t count = 0;
            if (!I32(id) || !Text(fresh.name) || !Count(count, "member count"))
                return -1;
            if (fresh.name.empty())
                return Fail("a class record without a name"), -1;
            // Each member needs a name byte and a type byte at least.
            if (static_cast<size_t>(count) > Remaining() / 2)
                return Fail(Format("class {0} declares {1} members with {2} bytes left", fresh.name, count,
                                   Remaining())),
                       -1;
            if (!Allowed(fresh.name))
                return -1;
            // These sizes come from the input, so the count had to be checked against the
            // remaining bytes first: with 40 bytes left, at most 20 members get this far.
            fresh.names.resize(static_cast<size_t>(count));
            fresh.types.resize(static_cast<size_t>(count));
            for (std::string& name : fresh.names)
            {
                if (!Text(name))
                    return -1;
            }
            for (NrbfMemberType& type : fresh.types)
            {
                if (!BinaryTypeCode(type.kind))
                    return -1;
            }
            // Needs its own pass: the format writes the type codes of the whole class first and
            // then the details in the same order. Merging the two loops would read a code as a
            // detail.
            for (NrbfMemberType& type : fresh.types)
            {
                if (!TypeInfo(type))
                    return -1;
            }
            // System classes carry no library id, so for them nothing is read and `library` stays
            // empty.
            if (record == Record::ClassWithMembersAndTypes)
            {
                int32_t library = 0;
                if (!I32(library))
                    return -1;
                const auto found = m_libraries.find(library);
                if (found == m_libraries.end())
                    return Fail(Format("class {0} names unknown library id {1}", fresh.name, library)), -1;
                fresh.library = found->second;
            }
            // Worked out once and charged again for each instance. A ClassWithId record takes few
            // bytes but copies every name and type, so charging by its size in the input would
            // miss most of the cost.
            fresh.instanceBytes =
                sizeof(NrbfMember) * fresh.names.size() + HeapBytes(fresh.name) + HeapBytes(fresh.library);
            for (size_t i = 0; i < fresh.names.size(); ++i)
                fresh.instanceBytes += HeapBytes(fresh.names[i]) + HeapBytes(fresh.types[i].className) +
                                       HeapBytes(fresh.types[i].library);
            // The metadata itself, kept for the whole read.
            if (!Charge(fresh.instanceBytes + sizeof(Metadata) + 64))
                return -1;
            // Stored before the members are read, so a member of this instance can already be a
            // ClassWithId of the same class, as in a linked list.
            const auto [it, inserted] = m_metadata.emplace(id, std::move(fresh));
            if (!inserted)
                return Fail(Format("object id {0} defined twice", id)), -1;
            metadata = &it->second;
        }

        if (!Spend(metadata->names.size()) || !Charge(metadata->instanceBytes))
            return -1;
        NrbfClass instance;
        instance.name = metadata->name;
        instance.library = metadata->library;
        instance.isValueType = inline_;
        // The node is registered empty, ahead of its members, so that its index is known for their
        // fixups and its id is taken before nested records claim theirs.
        const int32_t index = NewNode(id, NrbfNode{});
        if (index < 0)
            return -1;
        // The metadata map only grows, so the entry stays where it is while members add more.
        instance.members.resize(metadata->names.size());
        for (size_t i = 0; i < metadata->names.size(); ++i)
        {
            NrbfMember& member = instance.members[i];
            member.name = metadata->names[i];
            member.type = metadata->types[i];
            // A primitive member is stored as bare bytes without a record code, so going through
            // ValueRecord would take its first byte for a code.
            if (member.type.kind == NrbfBinaryType::Primitive)
            {
                if (!Primitive(member.type.primitive, member.value))
                    return -1;
                continue;
            }
            Slot slot;
            // Passing false refuses runs of nulls, which could span several members.
            if (!ValueRecord(member.type, false, slot))
                return -1;
            if (slot.referenceId != 0)
            {
                // Charged at double size to allow for the spare capacity a growing vector holds.
                if (!Charge(2 * sizeof(Fixup)))
                    return -1;
                m_fixups.push_back(Fixup{index, static_cast<uint32_t>(i), slot.referenceId});
            }
            member.value = std::move(slot.value);
        }
        // Looked up again by index because nested records may have added nodes since. Run patches
        // fixups after the records are read, when this content is in place.
        m_graph.Node(static_cast<size_t>(index)).content = std::move(instance);
        return index;
    }

    // Reads a string as a node of its own with an id, so that several slots can refer to the same
    // text.
    int32_t StringRecord()
    {
        int32_t id = 0;
        NrbfNode node;
        node.content = std::string();
        if (!I32(id) || !Text(std::get<std::string>(node.content)) ||
            !Charge(HeapBytes(std::get<std::string>(node.content))))
            return -1;
        return NewNode(id, std::move(node));
    }

    // Reads the four array records into one form: element type, length, then elements. Like
    // ClassRecord, it returns the node index, or -1 after an error.
    int32_t ArrayRecord(uint8_t code)
    {
        DepthGuard guard(m_depth);
        if (m_depth > m_options.maxDepth)
            return Fail(Format("objects nested deeper than {0}", m_options.maxDepth)), -1;
        const auto record = static_cast<Record>(code);
        int32_t id = 0;
        int32_t length = 0;
        NrbfArray array;
        if (!I32(id))
            return -1;
        if (record == Record::BinaryArray)
        {
            uint8_t shape = 0;
            int32_t rank = 0;
            if (!U8(shape) || !I32(rank))
                return -1;
            // The format stores one length per dimension, so with rank 1 a single length follows.
            // Another shape or rank would put the later fields out of step.
            if (shape != nrbfwire::kBinaryArraySingle || rank != 1)
                return Fail(Format("array shape {0} of rank {1} is not supported", static_cast<int>(shape),
                                   rank)),
                       -1;
            if (!Count(length, "array length") || !BinaryTypeCode(array.element.kind) ||
                !TypeInfo(array.element))
                return -1;
            // Concerns the declared element type alone. An array whose elements are declared
            // Object may still hold arrays as values.
            if (array.element.kind == NrbfBinaryType::ObjectArray ||
                array.element.kind == NrbfBinaryType::StringArray ||
                array.element.kind == NrbfBinaryType::PrimitiveArray)
                return Fail("arrays of arrays are not supported"), -1;
        }
        else
        {
            if (!Count(length, "array length"))
                return -1;
            if (record == Record::ArraySinglePrimitive)
            {
                array.element.kind = NrbfBinaryType::Primitive;
                if (!PrimitiveCode(array.element.primitive))
                    return -1;
            }
            else
                array.element.kind =
                    record == Record::ArraySingleString ? NrbfBinaryType::String : NrbfBinaryType::Object;
        }

        const auto count = static_cast<size_t>(length);
        if (array.element.kind == NrbfBinaryType::Primitive)
        {
            // Primitive elements have no null runs: every one takes its bytes, so the input bounds the count.
            const int size = std::max(1, nrbfwire::FixedSize(array.element.primitive));
            // Dividing avoids the overflow that multiplying could cause. With a size of 4 and 100
            // bytes left, 25 elements pass and 26 fail. The minimum of 1 above also rules out a
            // division by zero.
            if (count > Remaining() / static_cast<size_t>(size))
                return Fail(Format("an array of {0} elements with {1} bytes left", length, Remaining())), -1;
        }
        // Charged before any element is read, since a short run of nulls can stand for a very long
        // array that the input size does not limit.
        if (!Spend(count) || !Charge(count, sizeof(NrbfValue)))
            return -1;

        const int32_t index = NewNode(id, NrbfNode{});
        if (index < 0)
            return -1;
        // Reserves no more entries than there are bytes left: an array that declares 1000 elements
        // with 40 bytes left reserves 40. If runs of nulls make it longer, it grows as they are
        // read.
        array.items.reserve(std::min(count, Remaining()));
        if (array.element.kind == NrbfBinaryType::Primitive)
        {
            for (size_t i = 0; i < count; ++i)
            {
                NrbfValue value;
                if (!Primitive(array.element.primitive, value))
                    return -1;
                array.items.push_back(std::move(value));
            }
        }
        else
        {
            // Counts finished items, not records, because one record can fill many slots.
            while (array.items.size() < count)
            {
                Slot slot;
                if (!ValueRecord(array.element, true, slot))
                    return -1;
                if (slot.nullRun > 0)
                {
                    // Subtracting from the count cannot wrap, as the loop holds size below count.
                    // With 7 of 10 elements read, a run of 3 fits and a run of 4 is refused.
                    if (static_cast<size_t>(slot.nullRun) > count - array.items.size())
                        return Fail(Format("a run of {0} nulls past the end of an array", slot.nullRun)), -1;
                    array.items.resize(array.items.size() + static_cast<size_t>(slot.nullRun));
                    continue;
                }
                // The element keeps its default value until Run patches it; the current size is
                // the index it is about to get.
                if (slot.referenceId != 0)
                {
                    if (!Charge(2 * sizeof(Fixup)))
                        return -1;
                    m_fixups.push_back(
                        Fixup{index, static_cast<uint32_t>(array.items.size()), slot.referenceId});
                }
                array.items.push_back(std::move(slot.value));
            }
        }
        m_graph.Node(static_cast<size_t>(index)).content = std::move(array);
        return index;
    }

    // A record where a member or element value stands; libraries may precede it.
    bool ValueRecord(const NrbfMemberType& declared, bool element, Slot& out)
    {
        for (;;)
        {
            uint8_t code = 0;
            if (!U8(code))
                return false;
            switch (static_cast<Record>(code))
            {
            case Record::BinaryLibrary:
                if (!Library())
                    return false;
                continue;
            // Leaves the slot at its defaults, which stand for a single null.
            case Record::ObjectNull:
                return true;
            case Record::ObjectNullMultiple256:
            case Record::ObjectNullMultiple:
            {
                if (!element)
                    return Fail("a run of nulls outside an array");
                int32_t run = 0;
                if (static_cast<Record>(code) == Record::ObjectNullMultiple256)
                {
                    uint8_t small = 0;
                    if (!U8(small))
                        return false;
                    run = small;
                }
                else if (!I32(run))
                    return false;
                // A run of 0 would reach ArrayRecord looking like an ordinary value and fill one
                // element.
                if (run < 1)
                    return Fail("an empty run of nulls");
                out.nullRun = run;
                return true;
            }
            case Record::MemberReference:
                if (!I32(out.referenceId))
                    return false;
                // Zero must not get through, as callers read a zero referenceId as "no reference"
                // and would quietly store a null.
                if (out.referenceId <= 0)
                    return Fail(Format("reference to object id {0}", out.referenceId));
                return true;
            case Record::MemberPrimitiveTyped:
            {
                // Other declared types fix what the value is, so a value that brings its own type
                // makes sense for Object alone.
                if (declared.kind != NrbfBinaryType::Object)
                    return Fail("a typed primitive where the declared type is not object");
                NrbfPrimitiveType type = NrbfPrimitiveType::Null;
                return PrimitiveCode(type) && Primitive(type, out.value);
            }
            case Record::BinaryObjectString:
            {
                if (declared.kind != NrbfBinaryType::String && declared.kind != NrbfBinaryType::Object)
                    return Fail("a string where the declared type is not string or object");
                const int32_t index = StringRecord();
                if (index < 0)
                    return false;
                out.value = NrbfValue::Ref(index);
                return true;
            }
            case Record::ClassWithId:
            case Record::SystemClassWithMembers:
            case Record::ClassWithMembers:
            case Record::SystemClassWithMembersAndTypes:
            case Record::ClassWithMembersAndTypes:
            {
                // Leaves Object, SystemClass and Class. The class name is not compared with the
                // declared one.
                if (!HoldsObjects(declared) || IsArrayKind(declared.kind))
                    return Fail("a class instance where the declared type does not allow one");
                const int32_t index = ClassRecord(code, true);
                if (index < 0)
                    return false;
                out.value = NrbfValue::Ref(index);
                return true;
            }
            case Record::BinaryArray:
            case Record::ArraySinglePrimitive:
            case Record::ArraySingleObject:
            case Record::ArraySingleString:
            {
                if (!HoldsObjects(declared))
                    return Fail("an array where the declared type does not allow one");
                const int32_t index = ArrayRecord(code);
                if (index < 0)
                    return false;
                // The element type is known once the array has been read, so this check comes
                // after ArrayRecord, while HoldsObjects above rejects the plain mismatches early.
                if (!Fits(declared, m_graph.Node(static_cast<size_t>(index))))
                    return Fail("an array whose element type does not fit its slot");
                out.value = NrbfValue::Ref(index);
                return true;
            }
            default:
                // Puts the code byte back, so the reported offset is that of the record.
                --m_pos;
                return Fail(Format("unexpected record {0} for a value", static_cast<int>(code)));
            }
        }
    }

    // The same rule the writer applies: what kind of object a slot of a declared type may hold.
    static bool Fits(const NrbfMemberType& declared, const NrbfNode& node)
    {
        if (std::holds_alternative<std::string>(node.content))
            return declared.kind == NrbfBinaryType::String || declared.kind == NrbfBinaryType::Object;
        // Strings were dealt with above, so what remains is a class or an array, and neither kind
        // of slot can hold those.
        if (declared.kind == NrbfBinaryType::String || declared.kind == NrbfBinaryType::Primitive)
            return false;
        if (std::holds_alternative<NrbfClass>(node.content))
            return !IsArrayKind(declared.kind);
        const NrbfMemberType& element = std::get<NrbfArray>(node.content).element;
        switch (declared.kind)
        {
        case NrbfBinaryType::ObjectArray:
            return element.kind == NrbfBinaryType::Object;
        case NrbfBinaryType::StringArray:
            return element.kind == NrbfBinaryType::String;
        case NrbfBinaryType::PrimitiveArray:
            return element.kind == NrbfBinaryType::Primitive && element.primitive == declared.primitive;
        // Object, SystemClass and Class slots take any array; their declared names are not
        // compared with it.
        default:
            return true;
        }
    }

    static bool IsArrayKind(NrbfBinaryType kind)
    {
        return kind == NrbfBinaryType::ObjectArray || kind == NrbfBinaryType::StringArray ||
               kind == NrbfBinaryType::PrimitiveArray;
    }

    // Tells whether a class or array record may stand in the slot at all. Strings are left out
    // because ValueRecord checks them separately.
    static bool HoldsObjects(const NrbfMemberType& declared)
    {
        return declared.kind != NrbfBinaryType::Primitive && declared.kind != NrbfBinaryType::String;
    }

    // Depth-first walk without recursion, so a long chain cannot exhaust the stack.
    bool HasCycle()
    {
        const size_t count = m_graph.NodeCount();
        std::vector<uint8_t> state(count, 0); // 0 unseen, 1 on the path, 2 done
        std::vector<std::pair<size_t, size_t>> stack;
        // Starts from every node, not just the root, so a cycle among objects the root does not
        // reach is found too.
        for (size_t start = 0; start < count; ++start)
        {
            if (state[start] != 0)
                continue;
            stack.emplace_back(start, 0);
            state[start] = 1;
            while (!stack.empty())
            {
                // Each entry is a node and the position of its next child. Both names refer into
                // the stack, so they must not be used after a push or pop; hence the state is set
                // before the pop, and `next` moves on before the push.
                auto& [node, next] = stack.back();
                const NrbfValue* child = Child(node, next);
                if (child == nullptr)
                {
                    state[node] = 2;
                    stack.pop_back();
                    continue;
                }
                ++next;
                if (!child->IsNode())
                    continue;
                const auto target = static_cast<size_t>(child->NodeIndex());
                // Meeting a node that is still on the path closes a loop: A to B and back to A. A
                // node that two others share is already done at the second visit, so sharing is
                // not reported.
                if (state[target] == 1)
                {
                    Fail(Format("a reference cycle through object id {0}", m_graph.Node(target).fileId));
                    return true;
                }
                if (state[target] == 0)
                {
                    state[target] = 1;
                    stack.emplace_back(target, 0);
                }
            }
        }
        return false;
    }

    // Returns the child at `index`, or null when there are no more, which tells the walk that the
    // node is finished. Strings have no children.
    const NrbfValue* Child(size_t node, size_t index) const
    {
        const NrbfNode& n = m_graph.Node(node);
        if (const auto* instance = std::get_if<NrbfClass>(&n.content))
            return index < instance->members.size() ? &instance->members[index].value : nullptr;
        // Primitive elements reference nothing: the walk skips such arrays whole.
        if (const auto* array = std::get_if<NrbfArray>(&n.content))
            return index < array->items.size() && array->element.kind != NrbfBinaryType::Primitive
                       ? &array->items[index]
                       : nullptr;
        return nullptr;
    }

    std::span<const uint8_t> m_data;
    // Held by reference, so the options must outlive the session; TryRead ensures that by keeping
    // the session local.
    const NrbfReadOptions& m_options;
    // Offset of the next unread byte; it never passes the end of the data.
    size_t m_pos = 0;
    size_t m_slots = 0;
    size_t m_bytes = 0;
    size_t m_byteBudget = 0;
    int m_depth = 0;
    std::string m_error;
    NrbfGraph m_graph;
    std::unordered_map<int32_t, std::string> m_libraries;
    // Keyed by the object id of the defining record. ClassRecord holds a pointer to an entry while
    // it reads members, so nothing may be erased during a read.
    std::unordered_map<int32_t, Metadata> m_metadata;
    // Maps a file id to the index of its node in the graph.
    std::unordered_map<int32_t, int32_t> m_objects;
    std::vector<Fixup> m_fixups;
};

} // namespace

bool NrbfReader::TryRead(std::span<const uint8_t> data, const NrbfReadOptions& options, NrbfGraph& out,
                         std::string* error)
{
    ReadSession session(data, options);
    if (session.Run())
    {
        // `out` is assigned on success alone, so after a failure the caller still has the graph it
        // passed in.
        out = std::move(session.Graph());
        return true;
    }
    const std::string reason = "[Nrbf] cannot read: " + session.Error();
    Console::LogError(reason);
    // The error text is optional; the same message goes to the console either way.
    if (error)
        *error = reason;
    return false;
}

} // namespace engine
