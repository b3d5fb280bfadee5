#include "engine/input/input_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compat/bit.h"

namespace engine {
namespace {

constexpr std::uint8_t kScreen = 0x02, kFingers = 0x04, kKeys = 0x08, kMouse = 0x10,
                       kButtons = 0x20, kScroll = 0x40, kFocus = 0x80;
// Bounds a reader holds a track to: far beyond any real frame, small enough that damage cannot
// make it allocate without limit.
constexpr std::uint64_t kMaxFingers = 32;
constexpr std::uint64_t kMaxKeys = 128;
constexpr std::uint64_t kMaxScreenSide = 1u << 16;
constexpr std::uint64_t kMaxQuarters = 1u << 20;
// Days of frames: a larger count is damage.
constexpr std::uint64_t kMaxFrames = std::uint64_t{1} << 27;

void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

void PutZigzag(std::string& out, std::int64_t v) {
    PutVarint(out, (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
}

template <typename T>
void PutRaw(std::string& out, T v) {
    auto bits =
        compat::bit_cast<std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}

// A position in sixteenths of a pixel (the input system keeps them so).
std::int64_t Sixteenths(float v) {
    return std::isfinite(v) ? static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 16.0))
                            : 0;
}

float FromSixteenths(std::int64_t v) {
    return static_cast<float>(static_cast<double>(v) / 16.0);
}

// Three buttons' flags as bits, left first.
int Three(const bool (&flags)[3]) {
    return (flags[0] ? 1 : 0) | (flags[1] ? 2 : 0) | (flags[2] ? 4 : 0);
}

int ButtonBits(const InputFrame& f) {
    return Three(f.mouseButtonsHeld) | Three(f.mouseButtonsPressed) << 3 |
           Three(f.mouseButtonsReleased) << 6;
}

const FingerSample* FindFinger(const InputFrame& f, int id) {
    for (const FingerSample& s : f.fingers) {
        if (s.fingerId == id) return &s;
    }
    return nullptr;
}

bool SameFingers(const InputFrame& a, const InputFrame& b) {
    if (a.fingers.size() != b.fingers.size()) return false;
    for (std::size_t i = 0; i < a.fingers.size(); ++i) {
        const FingerSample &x = a.fingers[i], &y = b.fingers[i];
        if (x.fingerId != y.fingerId || x.released != y.released || x.canceled != y.canceled ||
            Sixteenths(x.position.x) != Sixteenths(y.position.x) ||
            Sixteenths(x.position.y) != Sixteenths(y.position.y))
            return false;
    }
    return true;
}

bool SamePlace(Vector2 a, Vector2 b) {
    return Sixteenths(a.x) == Sixteenths(b.x) && Sixteenths(a.y) == Sixteenths(b.y);
}

}  // namespace

ScreenState ScreenState::Of(const Screen& screen) {
    return {screen.width(), screen.height(), screen.reportedDpi(), screen.orientation()};
}

void ScreenState::ApplyTo(Screen& screen) const {
    screen.SetResolution(width, height);
    screen.SetReportedDpi(dpi);
    screen.SetOrientation(orientation);
}

InputFrame CarriedOn(const InputFrame& report) {
    InputFrame f;
    for (const FingerSample& s : report.fingers) {
        if (!s.released && !s.canceled) f.fingers.push_back(s);
    }
    f.keysHeld = report.keysHeld;
    f.mousePosition = report.mousePosition;
    for (int b = 0; b < 3; ++b) f.mouseButtonsHeld[b] = report.mouseButtonsHeld[b];
    return f;
}

bool SameReport(const InputFrame& a, const InputFrame& b) {
    return SameFingers(a, b) && a.keysHeld == b.keysHeld && a.keysPressed == b.keysPressed &&
           a.keysReleased == b.keysReleased && SamePlace(a.mousePosition, b.mousePosition) &&
           ButtonBits(a) == ButtonBits(b) && a.mouseScrollDelta.x == b.mouseScrollDelta.x &&
           a.mouseScrollDelta.y == b.mouseScrollDelta.y && a.focusLost == b.focusLost;
}

// ---------------------------------------------------------------- writing

void TrackWriter::Add(const TrackFrame& frame) {
    const auto putStep = [this](double step) {
        const double quarter = nominal_ / 4;
        const double k = std::round(step / quarter);
        if (k >= 0 && k < static_cast<double>(kMaxQuarters) && k * quarter == step) {
            PutVarint(steps_, static_cast<std::uint64_t>(k) + 1);
        } else {
            PutVarint(steps_, 0);
            PutRaw(steps_, step);
        }
    };
    while (stepsListed_ < frame.frame - 1) {
        putStep(nominal_);
        ++stepsListed_;
    }
    if (stepsListed_ < frame.frame) {
        putStep(frame.step.value_or(nominal_));
        stepsListed_ = frame.frame;
    }
    std::string body;
    std::uint8_t mask = 0;
    if (frame.screen) {
        mask |= kScreen;
        PutVarint(body, static_cast<std::uint64_t>(std::max(1, frame.screen->width)));
        PutVarint(body, static_cast<std::uint64_t>(std::max(1, frame.screen->height)));
        PutRaw(body, frame.screen->dpi);
        body.push_back(static_cast<char>(frame.screen->orientation));
    }
    if (frame.input && !SameReport(*frame.input, carried_)) {
        const InputFrame& r = *frame.input;
        const InputFrame& c = carried_;
        if (!SameFingers(r, c)) {
            mask |= kFingers;
            PutVarint(body, r.fingers.size());
            for (const FingerSample& s : r.fingers) {
                PutVarint(body, static_cast<std::uint32_t>(s.fingerId));
                body.push_back(static_cast<char>((s.released ? 1 : 0) | (s.canceled ? 2 : 0)));
                const FingerSample* before = FindFinger(c, s.fingerId);
                const std::int64_t bx = before ? Sixteenths(before->position.x) : 0;
                const std::int64_t by = before ? Sixteenths(before->position.y) : 0;
                PutZigzag(body, Sixteenths(s.position.x) - bx);
                PutZigzag(body, Sixteenths(s.position.y) - by);
            }
        }
        if (r.keysHeld != c.keysHeld || !r.keysPressed.empty() || !r.keysReleased.empty()) {
            mask |= kKeys;
            for (const auto* list : {&r.keysHeld, &r.keysPressed, &r.keysReleased}) {
                PutVarint(body, list->size());
                for (KeyCode k : *list) PutVarint(body, static_cast<std::uint32_t>(k));
            }
        }
        if (!SamePlace(r.mousePosition, c.mousePosition)) {
            mask |= kMouse;
            PutZigzag(body, Sixteenths(r.mousePosition.x) - Sixteenths(c.mousePosition.x));
            PutZigzag(body, Sixteenths(r.mousePosition.y) - Sixteenths(c.mousePosition.y));
        }
        if (ButtonBits(r) != ButtonBits(c)) {
            mask |= kButtons;
            PutVarint(body, static_cast<std::uint64_t>(ButtonBits(r)));
        }
        if (r.mouseScrollDelta.x != 0 || r.mouseScrollDelta.y != 0) {
            mask |= kScroll;
            PutRaw(body, r.mouseScrollDelta.x);
            PutRaw(body, r.mouseScrollDelta.y);
        }
        if (r.focusLost) mask |= kFocus;
        carried_ = CarriedOn(r);
    } else if (frame.input) {
        carried_ = CarriedOn(*frame.input);
    }
    if (mask == 0) return;
    PutVarint(entries_, static_cast<std::uint64_t>(frame.frame - last_));
    entries_.push_back(static_cast<char>(mask));
    entries_ += body;
    last_ = frame.frame;
}

std::string TrackWriter::bytes() const {
    std::string out;
    PutVarint(out, static_cast<std::uint64_t>(stepsListed_));
    return out + steps_ + entries_;
}

// ---------------------------------------------------------------- reading

void TrackReader::Fail(const std::string& what) const {
    throw TrackError(what + " at byte " + std::to_string(at_) + " of the input track");
}

std::uint8_t TrackReader::Byte() {
    if (at_ >= bytes_.size()) Fail("the input track ends in the middle of a frame");
    return static_cast<std::uint8_t>(bytes_[at_++]);
}

std::uint64_t TrackReader::Varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint8_t b = Byte();
        v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    Fail("a number too long");
}

std::int64_t TrackReader::Zigzag() {
    const std::uint64_t v = Varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

float TrackReader::Float() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return compat::bit_cast<float>(bits);
}

double TrackReader::Double() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return compat::bit_cast<double>(bits);
}

TrackReader::TrackReader(std::string_view bytes, double nominalStep)
    : bytes_(bytes), nominal_(nominalStep) {
    if (bytes_.empty()) return;  // no frame at all
    const std::uint64_t n = Varint();
    if (n > kMaxFrames) Fail("too many frames");
    steps_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(n, bytes_.size())));
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t k = Varint();
        double step = 0;
        if (k == 0) {
            step = Double();
        } else {
            if (k - 1 >= kMaxQuarters) Fail("a time step out of range");
            step = static_cast<double>(k - 1) * (nominal_ / 4);
        }
        if (!std::isfinite(step) || step < 0) Fail("a time step out of range");
        steps_.push_back(step);
    }
}

double TrackReader::Step(std::int64_t frame) const {
    if (frame < 1 || frame > stepsListed()) return nominal_;
    return steps_[static_cast<std::size_t>(frame - 1)];
}

bool TrackReader::Next(TrackFrame& out) {
    if (at_ >= bytes_.size()) return false;
    const std::uint64_t gap = Varint();
    if (gap < 1 || gap > kMaxFrames) Fail("a frame out of order");
    const std::uint8_t mask = Byte();
    if (mask == 0 || (mask & 0x01)) Fail(mask == 0 ? "an empty frame" : "unknown flags");
    out = TrackFrame{};
    last_ += static_cast<std::int64_t>(gap);
    out.frame = last_;
    if (const double step = Step(out.frame); step != nominal_) out.step = step;
    if (mask & kScreen) {
        ScreenState s;
        const std::uint64_t w = Varint(), h = Varint();
        if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
            Fail("a screen size out of range");
        s.width = static_cast<int>(w);
        s.height = static_cast<int>(h);
        s.dpi = Float();
        const std::uint8_t o = Byte();
        if (o > static_cast<std::uint8_t>(ScreenOrientation::LandscapeRight))
            Fail("an unknown screen orientation");
        s.orientation = static_cast<ScreenOrientation>(o);
        out.screen = s;
    }
    if (mask & (kFingers | kKeys | kMouse | kButtons | kScroll | kFocus)) {
        InputFrame r = carried_;
        if (mask & kFingers) {
            const std::uint64_t n = Varint();
            if (n > kMaxFingers) Fail("too many fingers");
            r.fingers.clear();
            for (std::uint64_t i = 0; i < n; ++i) {
                FingerSample s;
                const std::uint64_t id = Varint();
                if (id > 0x7fffffff) Fail("a finger number out of range");
                s.fingerId = static_cast<int>(id);
                const std::uint8_t flags = Byte();
                if (flags > 3) Fail("unknown finger flags");
                s.released = flags & 1;
                s.canceled = flags & 2;
                const FingerSample* before = FindFinger(carried_, s.fingerId);
                const std::int64_t x = Zigzag(), y = Zigzag();
                s.position = {FromSixteenths((before ? Sixteenths(before->position.x) : 0) + x),
                              FromSixteenths((before ? Sixteenths(before->position.y) : 0) + y)};
                r.fingers.push_back(s);
            }
        }
        if (mask & kKeys) {
            for (auto* list : {&r.keysHeld, &r.keysPressed, &r.keysReleased}) {
                const std::uint64_t n = Varint();
                if (n > kMaxKeys) Fail("too many keys");
                list->clear();
                for (std::uint64_t i = 0; i < n; ++i) {
                    const std::uint64_t k = Varint();
                    if (k > 0x7fffffff) Fail("a key code out of range");
                    list->push_back(static_cast<KeyCode>(k));
                }
            }
        }
        if (mask & kMouse) {
            const std::int64_t x = Zigzag(), y = Zigzag();
            r.mousePosition = {FromSixteenths(Sixteenths(carried_.mousePosition.x) + x),
                               FromSixteenths(Sixteenths(carried_.mousePosition.y) + y)};
        }
        if (mask & kButtons) {
            const std::uint64_t bits = Varint();
            if (bits >= (1u << 9)) Fail("unknown mouse buttons");
            for (int b = 0; b < 3; ++b) {
                r.mouseButtonsHeld[b] = bits & (1u << b);
                r.mouseButtonsPressed[b] = bits & (1u << (b + 3));
                r.mouseButtonsReleased[b] = bits & (1u << (b + 6));
            }
        }
        if (mask & kScroll) {
            r.mouseScrollDelta = {Float(), Float()};
            if (!std::isfinite(r.mouseScrollDelta.x) || !std::isfinite(r.mouseScrollDelta.y))
                Fail("a scroll out of range");
        }
        r.focusLost = mask & kFocus;
        carried_ = CarriedOn(r);
        out.input = std::move(r);
    }
    return true;
}

}  // namespace engine
