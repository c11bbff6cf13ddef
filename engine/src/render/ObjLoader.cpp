/*
 * Turns Wavefront OBJ text into a Mesh. Load reads the file whole and passes it to Parse, which
 * goes line by line, collecting positions, uvs and normals and joining them into output vertices
 * when a face refers to them. Faces gather in groups split at usemtl, and each group with
 * triangles becomes a submesh. A malformed line is skipped with a warning; a text without a usable
 * face gives null.
 */
#include "engine/render/ObjLoader.h"

#include "engine/core/Console.h"
#include "engine/core/Text.h"
#include "engine/render/Mesh.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

namespace engine
{
namespace
{
// Strips the carriage return too, since the file is read in binary and CRLF endings reach the
// parser.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size())
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Skips parts[0], the tag, and ignores surplus values such as a fourth coordinate. On failure out
// may be partly written, so the caller must not use it.
bool ReadFloats(const std::vector<std::string_view>& parts, size_t need, float* out)
{
    if (parts.size() < need + 1)
        return false;
    for (size_t i = 0; i < need; ++i)
    {
        const auto v = ParseFloat(parts[i + 1]);
        if (!v || !std::isfinite(*v))
            return false;
        out[i] = *v;
    }
    return true;
}

// Resolves a 1-based or negative (relative) OBJ index; -1 when absent, -2 when invalid.
int Resolve(std::string_view text, size_t count)
{
    if (text.empty())
        return -1;
    int v = 0;
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v == 0)
        return -2;
    // With a count of 8, "3" gives 2, "-1" gives 7 and "9" gives -2. The wider type keeps the
    // arithmetic from overflowing for extreme values.
    const long long idx = v > 0 ? v - 1LL : static_cast<long long>(count) + v;
    return idx >= 0 && idx < static_cast<long long>(count) ? static_cast<int>(idx) : -2;
}
} // namespace

Mesh* ObjLoader::Parse(std::string_view text, std::string_view sourceName)
{
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Vector3> outPos, outNormal;
    std::vector<Vector2> outUv;
    std::vector<std::vector<int>> groups(1);
    // Maps each position/uv/normal triple to its output vertex. OBJ indexes the three separately,
    // a mesh has one index for all, so a position used with two normals becomes two vertices.
    std::map<std::tuple<int, int, int>, int> seen;
    bool anyNormal = false, anyUv = false;
    int badLines = 0;
    int lineNo = 0;

    size_t start = 0;
    // The bound is inclusive so that a last line without a newline is handled like the others; end
    // = size then sets start past the size and ends the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string_view::npos)
            line = Trim(line.substr(0, hash));
        if (line.empty())
            continue;
        const auto parts = Split(line);
        const std::string_view tag = parts[0];
        float f[3] = {0, 0, 0};
        bool ok = true;
        if (tag == "v")
        {
            ok = ReadFloats(parts, 3, f);
            // Mirroring also reverses the winding: the counter-clockwise faces of OBJ become
            // clockwise, the front side here, so the indices keep their order.
            if (ok)
                positions.push_back({-f[0], f[1], f[2]}); // mirror x: right-handed to left-handed
        }
        else if (tag == "vn")
        {
            ok = ReadFloats(parts, 3, f);
            if (ok)
                normals.push_back(Vector3{-f[0], f[1], f[2]}.Normalized());
        }
        else if (tag == "vt")
        {
            ok = ReadFloats(parts, 2, f);
            if (ok)
                uvs.push_back({f[0], f[1]});
        }
        else if (tag == "usemtl")
        {
            // Opens a group only after one with faces, so repeated statements make no empty
            // submesh. The material name itself is not kept.
            if (!groups.back().empty())
                groups.emplace_back();
        }
        else if (tag == "f")
        {
            std::vector<int> corners;
            for (size_t i = 1; i < parts.size() && ok; ++i)
            {
                std::string_view c = parts[i];
                const size_t s1 = c.find('/');
                const std::string_view pv = c.substr(0, s1);
                // Stay empty when the part is absent, which Resolve reports as -1. "1//3" gives an
                // empty tv and "3" as nv; "1/2" leaves nv empty.
                std::string_view tv, nv;
                if (s1 != std::string_view::npos)
                {
                    const size_t s2 = c.find('/', s1 + 1);
                    tv =
                        c.substr(s1 + 1, s2 == std::string_view::npos ? std::string_view::npos : s2 - s1 - 1);
                    if (s2 != std::string_view::npos)
                        nv = c.substr(s2 + 1);
                }
                // Resolved against the counts read so far, which is what a negative index is
                // relative to; a face cannot refer to data further down.
                const int pi = Resolve(pv, positions.size());
                const int ti = Resolve(tv, uvs.size());
                const int ni = Resolve(nv, normals.size());
                // The position is required, while a missing uv or normal is allowed and only an
                // invalid one rejects the line.
                if (pi < 0 || ti == -2 || ni == -2)
                {
                    ok = false;
                    break;
                }
                const auto key = std::make_tuple(pi, ti, ni);
                auto it = seen.find(key);
                if (it == seen.end())
                {
                    it = seen.emplace(key, static_cast<int>(outPos.size())).first;
                    outPos.push_back(positions[pi]);
                    outUv.push_back(ti >= 0 ? uvs[ti] : Vector2());
                    outNormal.push_back(ni >= 0 ? normals[ni] : Vector3());
                    anyUv |= ti >= 0;
                    anyNormal |= ni >= 0;
                }
                corners.push_back(it->second);
            }
            if (ok && corners.size() < 3)
                ok = false;
            // Splits the polygon into a fan from its first corner: a quad 0 1 2 3 becomes 0 1 2
            // and 0 2 3. This fits convex faces.
            if (ok)
                for (size_t i = 1; i + 1 < corners.size(); ++i)
                    groups.back().insert(groups.back().end(), {corners[0], corners[i], corners[i + 1]});
        }
        // Other statements (o, g, s, mtllib, l, p) carry nothing a mesh keeps.
        if (!ok)
        {
            ++badLines;
            // Caps the log at five warnings per text; later bad lines are still skipped.
            if (badLines <= 5)
                Console::LogWarning(Format("ObjLoader: {0}:{1}: skipped malformed line", sourceName, lineNo));
        }
    }
    std::erase_if(groups, [](const std::vector<int>& g) { return g.empty(); });
    if (groups.empty())
    {
        Console::LogError(Format("ObjLoader: {0}: no faces", sourceName));
        return nullptr;
    }
    Mesh* mesh = Mesh::Create();
    mesh->SetName(sourceName);
    mesh->SetVertices(std::move(outPos));
    if (anyUv)
        mesh->SetUVs(0, outUv);
    mesh->SetSubMeshCount(static_cast<int>(groups.size()));
    for (size_t g = 0; g < groups.size(); ++g)
        mesh->SetTriangles(std::move(groups[g]), static_cast<int>(g), false);
    // Comes after the triangles are set, because computing normals needs them. One corner with a
    // normal is enough to keep those of the file.
    if (anyNormal)
        mesh->SetNormals(std::move(outNormal));
    else
        mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

Mesh* ObjLoader::Load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Console::LogError("ObjLoader: cannot read " + path);
        return nullptr;
    }
    std::stringstream ss;
    ss << file.rdbuf();
    // The temporary string lives until Parse returns, so the views taken into it stay valid.
    return Parse(ss.str(), path);
}

} // namespace engine
