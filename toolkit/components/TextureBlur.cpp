#include "toolkit/components/TextureBlur.h"

#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace TamselExtra
{

namespace
{
// The average of the channels as fractions, back in 8 bits, is sum / count rounded half to even:
// whole 8-bit sums give it without the float error of dividing by 255 and back.
uint8_t Average(uint32_t sum, uint32_t count)
{
    const uint32_t q = sum / count, rest = sum % count;
    return static_cast<uint8_t>(q + (2 * rest > count || (2 * rest == count && (q & 1u)) ? 1u : 0u));
}

// The smear at position x of one line: up to blurSize pixels forward, then back from x while above
// x - blurSize and above 0 (so x counts twice and pixel 0 never in the second walk), written to
// x .. min(x + blurSize, along) - 1. `at(k)` is the line's pixel k. This form serves any blur size.
template <typename At> void SmearAt(int x, int along, int blurSize, At&& at)
{
    uint32_t r = 0, g = 0, b = 0, a = 0, count = 0;
    const auto add = [&](const engine::Color32& c)
    {
        r += c.r;
        g += c.g;
        b += c.b;
        a += c.a;
        ++count;
    };
    const int end = std::min(x + blurSize, along);
    for (int k = x; k < end; ++k)
        add(at(k));
    for (int k = x; k > x - blurSize && k > 0; --k)
        add(at(k));
    const engine::Color32 avg(Average(r, count), Average(g, count), Average(b, count), Average(a, count));
    for (int k = x; k < end; ++k)
        at(k) = avg;
}

void NarrowPass(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal)
{
    engine::Color32* data = pixels.data();
    const size_t width = static_cast<size_t>(w);
    if (horizontal)
    {
        for (int y = 0; y < h; ++y)
        {
            engine::Color32* row = data + static_cast<size_t>(y) * width;
            for (int x = 0; x < w; ++x)
                SmearAt(x, w, blurSize, [row](int k) -> engine::Color32& { return row[k]; });
        }
        return;
    }
    for (int y = 0; y < h; ++y)
        for (size_t col = 0; col < width; ++col)
            SmearAt(y, h, blurSize,
                    [data, col, width](int k) -> engine::Color32&
                    { return data[static_cast<size_t>(k) * width + col]; });
}

// The common sizes run with the four channels side by side in 16-bit lanes of one word, so one add
// sums a whole pixel; a lane holds the sum of up to 257 pixels, which bounds the size of this path.
using Wide = uint64_t;
constexpr int MaxWideBlur = 128;

Wide Widen(const engine::Color32& c)
{
    return Wide{c.r} | Wide{c.g} << 16 | Wide{c.b} << 32 | Wide{c.a} << 48;
}

engine::Color32 Narrow(Wide w)
{
    return engine::Color32(static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 16),
                           static_cast<uint8_t>(w >> 32), static_cast<uint8_t>(w >> 48));
}

// The smear walked with running sums. Position k is last written by step k, so a pass leaves
// avg(k) at every k, and the values step x reads are known without walking them: forward, the
// copies of avg(x - 1) that step x - 1 wrote plus the one pixel not written yet (x + blurSize - 1);
// back, avg(x - 1) at x itself and the averages of the steps before it. Each step is then a few adds
// and one write, whatever the size.
class WideSmear
{
  public:
    explicit WideSmear(int blurSize) : m_size(blurSize), m_full(2u * static_cast<uint32_t>(blurSize))
    {
        // Away from the ends a position always averages 2 x blurSize pixels: those come from a table.
        m_fullAverage.resize(m_full * 255u + 1u);
        for (uint32_t s = 0; s < m_fullAverage.size(); ++s)
            m_fullAverage[s] = Average(s, m_full);
    }

    // The state a line carries from one step to the next.
    struct Line
    {
        Wide previous = 0; // avg(x - 1)
        Wide window = 0;   // avg(j) for max(x - blurSize + 1, 1) <= j < x
    };

    // Step x of a line whose pixel k is `at(k)`.
    template <typename At> void Step(Line& line, int x, int along, At&& at) const
    {
        const int end = std::min(x + m_size, along);
        Wide sum = 0;
        uint32_t count = 0;
        if (x == 0)
        {
            for (int k = 0; k < end; ++k)
                sum += at(k);
            count = static_cast<uint32_t>(end);
        }
        else
        {
            const int copies = std::min(m_size - 1, end - x);
            sum = static_cast<Wide>(copies + 1) * line.previous + line.window;
            if (end == x + m_size)
                sum += at(end - 1);
            const int back = std::max(x - m_size + 1, 1);
            count = static_cast<uint32_t>(end - x + x - back + 1);
        }
        Wide avg = 0;
        for (int lane = 0; lane < 64; lane += 16)
        {
            const auto s = static_cast<uint32_t>((sum >> lane) & 0xFFFFu);
            avg |= Wide{count == m_full ? m_fullAverage[s] : Average(s, count)} << lane;
        }
        at(x) = avg;
        if (x >= 1)
        {
            line.window += avg;
            if (x - m_size + 1 >= 1)
                line.window -= at(x - m_size + 1);
        }
        line.previous = avg;
    }

    void Pass(std::vector<Wide>& wide, int w, int h, bool horizontal) const
    {
        // Size 1 averages each pixel with itself.
        if (m_size == 1)
            return;
        const size_t width = static_cast<size_t>(w);
        if (horizontal)
        {
            for (int y = 0; y < h; ++y)
            {
                Wide* row = wide.data() + static_cast<size_t>(y) * width;
                Line line;
                for (int x = 0; x < w; ++x)
                    Step(line, x, w, [row](int k) -> Wide& { return row[k]; });
            }
            return;
        }
        // Each column only reads and writes itself, so walking the columns side by side gives the same
        // pixels as one column after the other, and reads memory row by row.
        std::vector<Line> columns(width);
        Wide* data = wide.data();
        for (int y = 0; y < h; ++y)
            for (size_t col = 0; col < width; ++col)
                Step(columns[col], y, h,
                     [data, col, width](int k) -> Wide&
                     { return data[static_cast<size_t>(k) * width + col]; });
    }

  private:
    int m_size;
    uint32_t m_full;
    std::vector<uint8_t> m_fullAverage;
};

std::vector<Wide> Widened(std::span<const engine::Color32> pixels)
{
    std::vector<Wide> wide(pixels.size());
    std::transform(pixels.begin(), pixels.end(), wide.begin(), Widen);
    return wide;
}

void NarrowInto(const std::vector<Wide>& wide, std::span<engine::Color32> pixels)
{
    std::transform(wide.begin(), wide.end(), pixels.begin(), Narrow);
}

bool FitsBlur(std::span<const engine::Color32> pixels, int w, int h)
{
    return w > 0 && h > 0 && pixels.size() >= static_cast<size_t>(w) * static_cast<size_t>(h);
}
} // namespace

void TextureBlur::FastBlur(engine::Texture2D* tex, int radius, int iterations)
{
    if (!engine::IsAlive(tex))
        return;
    std::vector<engine::Color32> pixels = tex->GetPixels32();
    const int w = tex->Width(), h = tex->Height();
    if (radius > MaxWideBlur || !FitsBlur(pixels, w, h))
    {
        for (int i = 0; i < iterations; ++i)
        {
            Blur(pixels, w, h, radius, true);
            Blur(pixels, w, h, radius, false);
        }
    }
    else if (radius > 0 && iterations > 0)
    {
        // Widened once for every pass.
        const WideSmear smear(radius);
        std::vector<Wide> wide = Widened(pixels);
        for (int i = 0; i < iterations; ++i)
        {
            smear.Pass(wide, w, h, true);
            smear.Pass(wide, w, h, false);
        }
        NarrowInto(wide, pixels);
    }
    tex->SetPixels32(pixels);
    tex->Apply();
}

void TextureBlur::Blur(std::span<engine::Color32> pixels, int w, int h, int blurSize, bool horizontal)
{
    if (blurSize <= 0 || !FitsBlur(pixels, w, h))
        return;
    if (blurSize > MaxWideBlur)
    {
        NarrowPass(pixels, w, h, blurSize, horizontal);
        return;
    }
    std::vector<Wide> wide = Widened(pixels.first(static_cast<size_t>(w) * static_cast<size_t>(h)));
    WideSmear(blurSize).Pass(wide, w, h, horizontal);
    NarrowInto(wide, pixels);
}

} // namespace TamselExtra
