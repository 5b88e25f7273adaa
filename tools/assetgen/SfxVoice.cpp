/*
 * Turns JSON voice keys into a set of parameters and synthesises it sample by sample, adding the
 * result into a caller's buffer. parse fills and range-checks the fields, pitched derives a faster
 * or slower copy, and length tells how much room the voice needs. render runs oscillator,
 * low-pass, high-pass and envelope in that order. Phase, slide and filter memory are locals of
 * render, so a voice can be rendered again from scratch; only the passed-in Rng carries over
 * between calls.
 */
#include "assetgen/SfxVoice.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// Shortest envelope edges, about 44 and 88 samples at 22050 Hz. length and render must apply the
// same limits, or a buffer sized by one would cut off the other.
constexpr double kMinAttack = 0.002;
constexpr double kMinDecay = 0.004;

// Rounds off the jumps of square and saw waves, which would otherwise alias badly at
// 22 kHz.
double polyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt the phase step per sample. Just after the wrap the result
    // climbs from -1 to 0: t 0.05 with dt 0.1 gives 0.5 + 0.5 - 0.25 - 1 = -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the wrap it climbs from 0 to 1: t 0.95 with dt 0.1 gives 0.25 - 0.5 - 0.5 + 1 =
    // 0.25.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Zero-delay state-variable low-pass: stable at any cut-off below half the rate.
struct LowPass {
    // Filter memory, carried from sample to sample. tune leaves it alone, so a sweep can change
    // the cut-off in mid-voice without a restart.
    double ic1 = 0, ic2 = 0;
    double a1 = 0, a2 = 0, a3 = 0;
    void tune(double cutoff, double resonance) {
        // The cap, 9922.5 Hz, keeps tan away from its pole at half the sample rate.
        double g = std::tan(std::numbers::pi * std::min(cutoff, kSampleRate * 0.45) / kSampleRate);
        // Damping: resonance 0 gives 2, and 0.95 gives 0.1, which still lets the ringing die out.
        double k = 2.0 - 2.0 * resonance;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double step(double x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return v2;
    }
};

}  // namespace

SfxVoice SfxVoice::parse(const JsonCursor& c, bool withPitch) {
    SfxVoice v;
    auto wave = c.string("wave", "square");
    if (wave == "square")
        v.wave = Wave::Square;
    else if (wave == "saw")
        v.wave = Wave::Saw;
    else if (wave == "triangle")
        v.wave = Wave::Triangle;
    else if (wave == "sine")
        v.wave = Wave::Sine;
    else if (wave == "noise")
        v.wave = Wave::Noise;
    else
        c.at("wave").fail("wave is square, saw, triangle, sine or noise");
    if (withPitch) {
        if (auto f = c.find("freq")) v.freq = f->number(10, kSampleRate / 2.0);
    }
    v.slide = c.number("slide", 0);
    v.slideAccel = c.number("slideAccel", 0);
    if (auto f = c.find("minFreq")) v.minFreq = f->number(1, 10000);
    if (auto vib = c.find("vibrato")) {
        v.vibratoDepth = vib->number("depth", 0.5);
        v.vibratoRate = vib->number("rate", 6);
        vib->finish();
    }
    if (auto jump = c.find("jump")) {
        v.jumpAt = jump->at("at").number(0, 60);
        v.jumpRatio = jump->at("ratio").number(0.05, 20);
        jump->finish();
    }
    if (auto d = c.find("duty")) v.duty = d->number(0.02, 0.98);
    v.dutySweep = c.number("dutySweep", 0);
    if (auto a = c.find("attack")) v.attack = a->number(0, 60);
    if (withPitch) {
        if (auto s = c.find("sustain")) v.sustain = s->number(0, 60);
    }
    if (auto d = c.find("decay")) v.decay = d->number(0, 60);
    if (auto p = c.find("punch")) v.punch = p->number(0, 4);
    if (auto lp = c.find("lowpass")) {
        v.lowpass = lp->number("cutoff", 2000);
        v.lowpassSweep = lp->number("sweep", 0);
        v.resonance = lp->number("resonance", 0);
        // Zero is how render recognises a voice without this filter, so a filter that is written
        // out needs a cut-off above it.
        if (v.lowpass <= 0) lp->at("cutoff").fail("cut-off must be positive");
        if (v.resonance < 0 || v.resonance > 0.95)
            lp->at("resonance").fail("resonance is 0 to 0.95");
        lp->finish();
    }
    if (auto hp = c.find("highpass")) {
        v.highpass = hp->number("cutoff", 200);
        v.highpassSweep = hp->number("sweep", 0);
        if (v.highpass <= 0) hp->at("cutoff").fail("cut-off must be positive");
        hp->finish();
    }
    if (auto vol = c.find("volume")) v.volume = vol->number(0, 1);
    if (auto d = c.find("delay")) v.delay = d->number(0, 60);
    return v;
}

SfxVoice SfxVoice::pitched(double ratio) const {
    // What stays as copied is the wave, levels and ratios, which playing speed does not alter:
    // vibrato depth, jump ratio, duty, punch, resonance and volume.
    SfxVoice v = *this;
    v.freq = std::min(freq * ratio, kSampleRate / 2.0);
    v.minFreq = minFreq * ratio;
    v.slide = slide * ratio;
    // Per second twice over, so the ratio counts twice: at ratio 2, an acceleration of 1 becomes
    // 4.
    v.slideAccel = slideAccel * ratio * ratio;
    v.vibratoRate = vibratoRate * ratio;
    v.jumpAt = jumpAt / ratio;
    v.dutySweep = dutySweep * ratio;
    v.attack = attack / ratio;
    v.sustain = sustain / ratio;
    v.decay = decay / ratio;
    if (lowpass > 0) v.lowpass = lowpass * ratio;
    v.lowpassSweep = lowpassSweep * ratio;
    if (highpass > 0) v.highpass = highpass * ratio;
    v.highpassSweep = highpassSweep * ratio;
    v.delay = delay / ratio;
    return v;
}

double SfxVoice::length() const {
    return delay + std::max(attack, kMinAttack) + sustain + std::max(decay, kMinDecay);
}

void SfxVoice::render(std::vector<float>& out, long start, Rng& rng, bool wrap) const {
    const double dt = 1.0 / kSampleRate;
    const double att = std::max(attack, kMinAttack);
    const double dec = std::max(decay, kMinDecay);
    const long first = start + std::lround(delay * kSampleRate);
    const long count = std::lround((att + sustain + dec) * kSampleRate);
    const long size = static_cast<long>(out.size());

    double phase = 0;
    double octaves = 0;  // slide so far
    double slideSpeed = slide;
    // Drawn for every wave, so even a tonal voice moves rng on by one.
    double noiseValue = rng.signedUnit();
    LowPass lp;
    if (lowpass > 0) lp.tune(lowpass, resonance);
    double hpPrevIn = 0, hpPrevOut = 0;
    double hpA = 0;
    auto tuneHighPass = [&](double cutoff) {
        double rc = 1.0 / (2 * std::numbers::pi * std::min(cutoff, kSampleRate * 0.45));
        // One-pole coefficient; the nearer to 1, the lower the cut-off. 200 Hz gives about 0.946.
        hpA = rc / (rc + dt);
    };
    if (highpass > 0) tuneHighPass(highpass);

    for (long i = 0; i < count; ++i) {
        double t = i * dt;
        double env;
        if (t < att) {
            env = t / att;
        } else if (t < att + sustain) {
            double u = sustain > 0 ? (t - att) / sustain : 1;
            // With punch 0.5 the level steps from 1 to 1.5 as the attack ends and is back at 1
            // when the decay takes over.
            env = 1.0 + punch * (1.0 - u);
        } else {
            double u = std::min(1.0, (t - att - sustain) / dec);
            // Squared, so the level drops fast and then tails off: halfway through the decay it is
            // 0.25.
            env = (1.0 - u) * (1.0 - u);
        }

        double f = octaves != 0 ? freq * std::exp2(octaves) : freq;
        // The floor applies to the slide alone. Jump and vibrato come after it and can still take
        // the pitch below minFreq.
        if (f < minFreq) f = minFreq;
        if (jumpAt > 0 && t >= jumpAt) f *= jumpRatio;
        if (vibratoDepth > 0)
            f *= std::exp2(vibratoDepth / 12.0 * std::sin(2 * std::numbers::pi * vibratoRate * t));
        // Advanced after use, so the first sample sounds at the unslid frequency.
        octaves += slideSpeed * dt;
        slideSpeed += slideAccel * dt;

        // Half a cycle per sample is the highest pitch the rate can hold. The cap also keeps the
        // two ranges of polyBlep from overlapping.
        double inc = std::min(f * dt, 0.5);
        double s = 0;
        switch (wave) {
            case Wave::Square: {
                double d = std::clamp(duty + dutySweep * t, 0.02, 0.98);
                s = phase < d ? 1.0 : -1.0;
                // The square rises at phase 0 and falls at phase d. The second call shifts the
                // phase so that the fall lies at 0, and takes the opposite sign.
                s += polyBlep(phase, inc);
                s -= polyBlep(std::fmod(phase + 1.0 - d, 1.0), inc);
                break;
            }
            case Wave::Saw:
                // The saw drops at the wrap, hence the minus. The triangle below has no jump and
                // needs no correction.
                s = 2.0 * phase - 1.0 - polyBlep(phase, inc);
                break;
            case Wave::Triangle:
                s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
            case Wave::Sine:
                s = std::sin(2 * std::numbers::pi * phase);
                break;
            case Wave::Noise:
                s = noiseValue;
                break;
        }
        // Noise takes a new value twice per period, so its pitch colours it.
        double next = phase + inc;
        if (wave == Wave::Noise) {
            // next is not wrapped yet, so passing 1 counts too: phase 0.9 with inc 0.2 gives
            // floor(2.2) - floor(1.8) = 1.
            double halves = std::floor(next * 2.0) - std::floor(phase * 2.0);
            if (halves > 0) noiseValue = rng.signedUnit();
        }
        phase = next - std::floor(next);

        // Sweeping filters are re-tuned every few samples; that is finer than the ear hears.
        if (lowpass > 0) {
            if (lowpassSweep != 0 && (i & 7) == 0)
                lp.tune(lowpass * std::exp2(lowpassSweep * t), resonance);
            s = lp.step(s);
        }
        if (highpass > 0) {
            if (highpassSweep != 0 && (i & 7) == 0)
                tuneHighPass(highpass * std::exp2(highpassSweep * t));
            double y = hpA * (hpPrevOut + s - hpPrevIn);
            hpPrevIn = s;
            hpPrevOut = y;
            s = y;
        }

        long at = first + i;
        if (wrap) {
            // The remainder keeps the sign of at, so a negative start needs size added. A voice
            // longer than the buffer goes round more than once and overlaps itself. out must not
            // be empty here.
            at %= size;
            if (at < 0) at += size;
        } else if (at < 0 || at >= size) {
            // Delay and envelope are rounded separately, so their sum can pass a buffer sized from
            // length by one sample; that one is dropped.
            continue;
        }
        // The sum is not limited here, since more voices may follow; toPcm16 deals with peaks
        // after mixing.
        out[static_cast<size_t>(at)] += static_cast<float>(s * env * volume);
    }
}

}  // namespace assetgen
