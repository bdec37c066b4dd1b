/*
 * Speaks texts through a chain of processes and keeps the results as cache files. The game forks a
 * long-lived zygote per SynthProcess and sends it requests over a socket pair; the zygote forks a
 * worker for each request, reads its samples from a pipe and relays them. Speak tries the cache,
 * then the first process of the pool, then a silent clip, while Prefetch drives several processes
 * at once and only fills the cache. One mutex guards the pool, the counters and the known
 * failures, and the first process that stops answering turns synthesis off for the rest of the
 * run.
 */
#include "platform/audio/speech_synthesizer.h"

#include <espeak-ng/speak_lib.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <algorithm>

#include <fmt/format.h>

#include "platform/core/debug.h"
#include "platform/io/application.h"
#include "platform/io/file_system.h"

namespace engine::audio {
namespace {

// --- Byte plumbing shared by the three processes -------------------------------------------

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        // MSG_NOSIGNAL turns a peer that has gone into an error return instead of a SIGPIPE that
        // would end the caller. It needs send, which works on sockets only.
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        // The worker's end is a pipe, where send fails with ENOTSOCK, so the same bytes go out
        // through write. Both calls may take only part of the data, hence the advance and the
        // loop.
        if (n < 0 && errno == ENOTSOCK) {
            const ssize_t w = ::write(fd, p, size);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) return false;
            p += w;
            size -= static_cast<std::size_t>(w);
            continue;
        }
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads exactly size bytes; false on end of file, error or (timeoutMs >= 0) silence that long.
bool ReadAll(int fd, void* data, std::size_t size, int timeoutMs = -1) {
    auto* p = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        // The timeout starts afresh for each chunk, so a long answer may take longer in total as
        // long as data keeps coming.
        if (timeoutMs >= 0) {
            pollfd pfd{fd, POLLIN, 0};
            const int r = ::poll(&pfd, 1, timeoutMs);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return false;
        }
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Numbers travel in the machine's own byte order, which is enough because both ends are copies of
// the same program.
bool WriteU32(int fd, std::uint32_t v) { return WriteAll(fd, &v, sizeof v); }
// A string goes as its length and then its bytes without a terminating zero, so "en" takes 4 + 2
// bytes. ReadString expects exactly this form.
bool WriteString(int fd, const std::string& s) {
    return WriteU32(fd, static_cast<std::uint32_t>(s.size())) && WriteAll(fd, s.data(), s.size());
}
bool ReadU32(int fd, std::uint32_t& v, int timeoutMs = -1) { return ReadAll(fd, &v, sizeof v, timeoutMs); }
bool ReadString(int fd, std::string& s, std::uint32_t limit) {
    std::uint32_t n = 0;
    // The length is checked before the resize, so a damaged or oversized one cannot cause a huge
    // allocation.
    if (!ReadU32(fd, n) || n > limit) return false;
    s.resize(n);
    return ReadAll(fd, s.data(), n);
}

// Longest text and most samples one utterance may have (a radio line is a sentence or two).
constexpr std::uint32_t kMaxTextBytes = 64 * 1024;
// That is 2,646,000 samples, or 5,292,000 bytes. The worker, the zygote, the game and the cache
// reader all hold to this limit, so an answer or a file above it is refused.
constexpr std::uint32_t kMaxSamples = 22050u * 120u;
// How long the game waits for one utterance before it gives the synthesiser up.
constexpr int kUtteranceTimeoutMs = 20000;

// Results of one utterance.
enum class Outcome : std::uint32_t { Spoken = 0, NoVoice = 1, Failed = 2 };

// --- The worker: one utterance, then exit ---------------------------------------------------

std::vector<std::int16_t>* g_workerSamples = nullptr;

// The library calls this with one chunk of samples after another. A chunk that would take the
// total past kMaxSamples is dropped whole, which keeps the count within what the zygote accepts.
// Returning 0 tells the library to go on.
int CollectSamples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_workerSamples->size() + static_cast<std::size_t>(count) <= kMaxSamples) {
        g_workerSamples->insert(g_workerSamples->end(), wav, wav + count);
    }
    return 0;
}

// Sends an outcome and, for Spoken only, a sample count and the samples. It leaves through _exit
// so that exit handlers and buffered output copied from the game do not run a second time here.
// The exit status is 0 even for NoVoice and Failed, because the zygote ignores the outcome of a
// worker that ended otherwise.
[[noreturn]] void WorkerMain(int out, const std::string& voiceName, const std::string& text, int rate, int pitch) {
    std::vector<std::int16_t> samples;
    // The callback reaches this local vector through the global pointer; the vector lives long
    // enough because the function never returns.
    g_workerSamples = &samples;
    espeak_SetSynthCallback(CollectSamples);
    // The library takes an unknown variant for the plain language voice: look for its file.
    const auto plus = voiceName.find('+');
    bool variantFound = true;
    if (plus != std::string::npos) {
        // For "en+m3" the variant is "m3", and the file looked for is voices/!v/m3 under the
        // library's data path. A variant holding a slash or ".." is refused, since it would name a
        // file outside that folder.
        const std::string variant = voiceName.substr(plus + 1);
        const char* dataPath = nullptr;
        espeak_Info(&dataPath);
        variantFound = variant.find('/') == std::string::npos && variant.find("..") == std::string::npos && dataPath &&
                       ::access((std::string(dataPath) + "/voices/!v/" + variant).c_str(), R_OK) == 0;
    }
    if (!variantFound || espeak_SetVoiceByName(voiceName.c_str()) != EE_OK) {
        WriteU32(out, static_cast<std::uint32_t>(Outcome::NoVoice));
        ::_exit(0);
    }
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    // The size counts the terminating zero. Synchronize returns once all the text is spoken, so
    // the samples are complete before they are counted and sent.
    const bool ok = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                                 nullptr) == EE_OK &&
                    espeak_Synchronize() == EE_OK;
    if (!ok) {
        WriteU32(out, static_cast<std::uint32_t>(Outcome::Failed));
        ::_exit(0);
    }
    WriteU32(out, static_cast<std::uint32_t>(Outcome::Spoken));
    WriteU32(out, static_cast<std::uint32_t>(samples.size()));
    WriteAll(out, samples.data(), samples.size() * sizeof(std::int16_t));
    ::_exit(0);
}

// --- The zygote: initialised once, never speaks; forks a worker per request -----------------

[[noreturn]] void ZygoteMain(int fd) {
    ::setpgid(0, 0);  // the game can stop the zygote and a stuck worker together
    // The costly initialisation happens once here, and each forked worker inherits it in its
    // untouched state. DONT_EXIT makes a failure, such as missing data, come back as a return
    // value.
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // Start waits for this number before it sends anything; 0 tells it that initialisation failed.
    WriteU32(fd, static_cast<std::uint32_t>(sampleRate > 0 ? sampleRate : 0));
    if (sampleRate <= 0) ::_exit(0);
    for (;;) {
        std::string voiceName, text;
        std::uint32_t rate = 0, pitch = 0;
        // The order of these reads must match the writes in Send. A voice name above 256 bytes or
        // a text above kMaxTextBytes ends the process just as a closed socket does.
        if (!ReadString(fd, voiceName, 256) || !ReadString(fd, text, kMaxTextBytes) || !ReadU32(fd, rate) ||
            !ReadU32(fd, pitch)) {
            ::_exit(0);  // the game closed its end
        }
        // Each request gets its own pipe. The parent closes its copy of the write end after the
        // fork, because otherwise a worker that dies early would never show up as end of file and
        // the read would block.
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) ::_exit(1);
        const pid_t worker = ::fork();
        if (worker == 0) {
            ::close(pipeFds[0]);
            ::close(fd);
            WorkerMain(pipeFds[1], voiceName, text, static_cast<int>(rate), static_cast<int>(pitch));
        }
        ::close(pipeFds[1]);
        // Relay only a complete answer from a worker that ended normally.
        std::uint32_t outcome = static_cast<std::uint32_t>(Outcome::Failed);
        std::uint32_t count = 0;
        std::vector<std::int16_t> samples;
        // The answer is read before waitpid: a pipe holds a limited amount, so a worker with many
        // samples blocks in its write until they are read, and waiting for its exit first would
        // hang both.
        bool complete = worker > 0 && ReadU32(pipeFds[0], outcome);
        if (complete && outcome == static_cast<std::uint32_t>(Outcome::Spoken)) {
            complete = ReadU32(pipeFds[0], count) && count <= kMaxSamples;
            if (complete) {
                samples.resize(count);
                complete = ReadAll(pipeFds[0], samples.data(), count * sizeof(std::int16_t));
            }
        }
        ::close(pipeFds[0]);
        int status = 0;
        // Collects the exit status and keeps finished workers from piling up as zombies. When the
        // fork failed there is nothing to wait for, and complete is already false.
        if (worker > 0) {
            while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {
            }
        }
        // A crash or a short answer becomes Failed for this one utterance; the zygote stays up and
        // takes the next request.
        if (!complete || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            outcome = static_cast<std::uint32_t>(Outcome::Failed);
        }
        if (!WriteU32(fd, outcome)) ::_exit(0);
        if (outcome == static_cast<std::uint32_t>(Outcome::Spoken)) {
            if (!WriteU32(fd, count) || !WriteAll(fd, samples.data(), samples.size() * sizeof(std::int16_t))) {
                ::_exit(0);
            }
        }
    }
}

// --- The game's side -----------------------------------------------------------------------

struct Utterance {
    Outcome outcome = Outcome::Failed;
    std::vector<std::int16_t> samples;
};

// The game's handle to one zygote, started by the first Send. It owns the process and the socket,
// both released by Stop. Requests and answers must alternate: an answer carries no mark of its
// request, so Receive takes whatever comes next as the reply to the last Send.
class SynthProcess {
public:
    ~SynthProcess() { Stop(); }

    // Sample rate, or 0 when the synthesiser cannot run (logged once).
    int Start() {
        // Checked before pid_, so once synthesis is given up even a process that still runs gets
        // no more requests.
        if (unavailable_) return 0;
        if (pid_ > 0) return sampleRate_;
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return Fail("no socket pair");
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return Fail("cannot start its process");
        }
        if (pid == 0) {
            ::close(fds[0]);
            ZygoteMain(fds[1]);
        }
        ::close(fds[1]);
        // Stored before the handshake so that Stop can end and reap the child if the handshake
        // fails.
        pid_ = pid;
        fd_ = fds[0];
        std::uint32_t rate = 0;
        if (!ReadU32(fd_, rate, kUtteranceTimeoutMs) || rate == 0) {
            Stop();
            return Fail("libespeak-ng did not initialise (is its data installed?)");
        }
        sampleRate_ = static_cast<int>(rate);
        return sampleRate_;
    }

    // Hands one utterance to the process; false (the synthesiser given up) when it cannot.
    bool Send(const std::string& voiceName, const std::string& text, int rate, int pitch) {
        if (Start() == 0) return false;
        const bool sent = WriteString(fd_, voiceName) && WriteString(fd_, text) &&
                          WriteU32(fd_, static_cast<std::uint32_t>(rate)) && WriteU32(fd_, static_cast<std::uint32_t>(pitch));
        // Stop comes before Fail and sets the sample rate to 0, by which callers tell a lost
        // process from one text that failed.
        if (!sent) {
            Stop();
            Fail("its process stopped answering");
        }
        return sent;
    }

    // The answer to the utterance sent last; Failed (the synthesiser given up) when none comes.
    Utterance Receive() {
        Utterance u;
        std::uint32_t outcome = 0, count = 0;
        bool ok = ReadU32(fd_, outcome, kUtteranceTimeoutMs);
        if (ok && outcome == static_cast<std::uint32_t>(Outcome::Spoken)) {
            ok = ReadU32(fd_, count, kUtteranceTimeoutMs) && count <= kMaxSamples;
            if (ok) {
                u.samples.resize(count);
                ok = ReadAll(fd_, u.samples.data(), count * sizeof(std::int16_t), kUtteranceTimeoutMs);
            }
        }
        // A timeout or an odd count leaves the stream at an unknown position, where later bytes
        // could be taken for the next answer. The process is therefore stopped rather than used
        // again, and the partial samples are dropped.
        if (!ok) {
            Stop();
            Fail("its process stopped answering");
            u.samples.clear();
            return u;
        }
        u.outcome = static_cast<Outcome>(outcome);
        return u;
    }

    Utterance Speak(const std::string& voiceName, const std::string& text, int rate, int pitch) {
        if (!Send(voiceName, text, rate, pitch)) return {};
        return Receive();
    }

    // Lets Prefetch poll several processes together; -1 while none runs.
    int fd() const { return fd_; }
    void GiveUp(const std::string& why) {
        Stop();
        Fail(why);
    }

    int sampleRate() const { return sampleRate_; }

private:
    // Gives the synthesiser up for the run, in every process, with one log line.
    static int Fail(const std::string& why) {
        if (!unavailable_) {
            Debug::LogWarning("SpeechSynthesizer: speech synthesis unavailable (" + why +
                              "); radio lines get silent clips sized from their text");
        }
        unavailable_ = true;
        return 0;
    }

    // May be called at any time, also twice or before Start. It kills the process group, to reach
    // a worker, and then the process itself, which covers the moment before the zygote has made
    // its own group. The wait then reaps it.
    void Stop() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
        sampleRate_ = 0;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    int sampleRate_ = 0;
    // Shared by all instances and never reset, so one failure stops the whole pool and is logged
    // once.
    static inline bool unavailable_ = false;
};

// Held through the whole of Speak and Prefetch, including the wait for an utterance, so a second
// caller may block for seconds.
std::mutex g_mutex;
SpeechSynthesizer::Counters g_counters;
// Voice names such as "en+m3" that a worker has reported missing. Their texts skip the process
// from then on, and the warning appears once per voice.
std::set<std::string> g_missingVoices;
bool g_failureLogged = false;

// The processes that speak; the first answers Speak, all of them Prefetch.
std::vector<std::unique_ptr<SynthProcess>>& Pool() {
    // The pool is never empty, so TheProcess may take its front. Holding pointers keeps each
    // process at its address while Prefetch lets the vector grow.
    static std::vector<std::unique_ptr<SynthProcess>> pool;
    if (pool.empty()) pool.push_back(std::make_unique<SynthProcess>());
    return pool;
}

SynthProcess& TheProcess() { return *Pool().front(); }

// How many utterances Prefetch speaks at once.
std::size_t PoolSize() {
    const unsigned cores = std::thread::hardware_concurrency();
    // Half the cores, between 1 and 4: 6 cores give 3 and 16 give 4. An unknown core count is
    // reported as 0 and gives 1.
    return std::clamp<std::size_t>(cores / 2, 1, 4);
}

std::string VoiceName(const std::string& language, const SpeechVoice& voice) {
    return voice.variant.empty() ? language : language + "+" + voice.variant;
}

// Only names the cache file. Two keys with the same hash share a file, which the key stored in its
// head sorts out.
std::uint64_t Fnv1a(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The first bytes of every cache file; ReadCacheHead turns down a file that starts otherwise.
constexpr char kMagic[4] = {'C', 'S', 'P', 'K'};

std::string CacheFile(const std::string& key) {
    // The hash is padded to 16 hex digits, so a hash of 255 gives 00000000000000ff.pcm.
    return SpeechSynthesizer::CacheFolder() + "/" + fmt::format("{:016x}.pcm", Fnv1a(key));
}

// What the head of a cache file says: the sample rate, the sample count and where the samples
// start. Nothing when the file is missing, damaged, cut short or holds another key: the file's
// size must be the head's and the samples' exactly.
struct CacheHead {
    std::uint32_t rate = 0;
    std::uint32_t count = 0;
    std::size_t samplesAt = 0;
};

std::optional<CacheHead> ReadCacheHead(const std::string& file, const std::string& key) {
    const auto size = FileSystem::FileSize(file);
    if (!size) return std::nullopt;
    // The head is the magic, the key's size, the key, the rate and the count. A key of 100 bytes
    // makes it 4 + 12 + 100 = 116 bytes, and with 1000 samples the whole file must be 2116 bytes.
    const std::size_t headSize = sizeof kMagic + 3 * sizeof(std::uint32_t) + key.size();
    auto bytes = FileSystem::ReadBytes(file, 0, headSize);
    if (!bytes || bytes->size() != headSize) return std::nullopt;
    const std::vector<std::uint8_t>& b = *bytes;
    std::size_t at = 0;
    auto u32 = [&](std::uint32_t& v) {
        std::memcpy(&v, b.data() + at, sizeof v);
        at += sizeof v;
    };
    if (std::memcmp(b.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    at = sizeof kMagic;
    std::uint32_t keySize = 0;
    CacheHead head;
    u32(keySize);
    // Must come before the comparison of the key: the buffer was sized for the expected key, and a
    // larger stored size would read past its end.
    if (keySize != key.size()) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(b.data() + at), keySize) != key) return std::nullopt;
    at += keySize;
    u32(head.rate);
    u32(head.count);
    if (head.rate == 0 || head.count > kMaxSamples) return std::nullopt;
    head.samplesAt = at;
    if (*size != headSize + static_cast<std::uintmax_t>(head.count) * sizeof(std::int16_t)) return std::nullopt;
    return head;
}

// The samples of a cache file whose head was read; empty when the file no longer matches it.
std::vector<std::int16_t> ReadCacheSamples(const std::string& file, const std::string& key) {
    // The head is read again because the file may have been replaced or deleted between the making
    // of the clip and its first play.
    const std::optional<CacheHead> head = ReadCacheHead(file, key);
    if (!head) return {};
    auto bytes = FileSystem::ReadBytes(file, head->samplesAt, static_cast<std::size_t>(head->count) * sizeof(std::int16_t));
    if (!bytes || bytes->size() != static_cast<std::size_t>(head->count) * sizeof(std::int16_t)) return {};
    std::vector<std::int16_t> samples(head->count);
    std::memcpy(samples.data(), bytes->data(), bytes->size());
    return samples;
}

// Writes the layout that ReadCacheHead expects, so the two must change together. The result tells
// the caller whether the samples can be read back or must be kept in memory. Callers hold g_mutex,
// which also covers the static flag that limits the warning to one.
bool WriteCache(const std::string& key, int rate, const std::vector<std::int16_t>& samples) {
    static bool warned = false;
    std::vector<std::uint8_t> b;
    auto put = [&](const void* p, std::size_t n) {
        const auto* c = static_cast<const std::uint8_t*>(p);
        b.insert(b.end(), c, c + n);
    };
    const auto keySize = static_cast<std::uint32_t>(key.size());
    const auto r = static_cast<std::uint32_t>(rate);
    const auto count = static_cast<std::uint32_t>(samples.size());
    put(kMagic, sizeof kMagic);
    put(&keySize, sizeof keySize);
    put(key.data(), key.size());
    put(&r, sizeof r);
    put(&count, sizeof count);
    put(samples.data(), samples.size() * sizeof(std::int16_t));
    Status status = FileSystem::CreateDirectory(SpeechSynthesizer::CacheFolder());
    if (status) status = FileSystem::WriteAllBytes(CacheFile(key), b);
    if (!status && !warned) {
        warned = true;
        Debug::LogWarning("SpeechSynthesizer: cannot write the speech cache: " + status.error());
    }
    return static_cast<bool>(status);
}

// A clip of the cache file's samples, read when it is first played.
std::shared_ptr<AudioClip> CachedClip(const std::string& name, const std::string& file, const std::string& key,
                                      const CacheHead& head) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    // The reader captures copies of the file name and the key, since the clip can outlive this
    // call.
    clip->SetPcmReader(1, static_cast<int>(head.rate), head.count, [file, key] { return ReadCacheSamples(file, key); });
    return clip;
}

// A clip of samples just spoken: read back from the cache when it holds them, else kept.
std::shared_ptr<AudioClip> SpokenClip(const std::string& name, const std::string& key, bool cached, int rate,
                                      std::vector<std::int16_t> samples) {
    const std::string file = CacheFile(key);
    if (cached) {
        // The head is checked even after a successful write; if it does not read back, the clip
        // keeps the samples itself.
        if (const std::optional<CacheHead> head = ReadCacheHead(file, key)) return CachedClip(name, file, key, *head);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->SetPcm(1, rate, std::move(samples));
    return clip;
}

}  // namespace

std::string SpeechSynthesizer::CacheFolder() { return Application::temporaryCachePath() + "/speech"; }

// Everything that shapes the samples goes into the key, the library's version included, so a new
// library or kFormatVersion misses the old files instead of playing them.
std::string SpeechSynthesizer::CacheKey(const std::string& text, const std::string& language, const SpeechVoice& voice) {
    const char* version = espeak_Info(nullptr);
    return fmt::format("callsign-speech {}|espeak-ng {}|{}|{}|{}|{}|{}", kFormatVersion, version ? version : "?",
                       language, voice.variant, voice.rate, voice.pitch, text);
}

std::shared_ptr<AudioClip> SpeechSynthesizer::Speak(const std::string& name, const std::string& text,
                                                    const std::string& language, const SpeechVoice& voice) {
    if (text.empty()) return AudioClip::ForText(name, text);
    std::lock_guard lock(g_mutex);
    const std::string key = CacheKey(text, language, voice);
    const std::string file = CacheFile(key);
    // The file is found by its hash but accepted only if its head holds this very key; otherwise
    // the text is spoken again and the file overwritten.
    if (const std::optional<CacheHead> head = ReadCacheHead(file, key)) {
        ++g_counters.cacheHits;
        return CachedClip(name, file, key, *head);
    }
    const std::string voiceName = VoiceName(language, voice);
    if (!g_missingVoices.count(voiceName)) {
        Utterance u = TheProcess().Speak(voiceName, text, voice.rate, voice.pitch);
        if (u.outcome == Outcome::Spoken) {
            ++g_counters.synthesised;
            // The cache is written before the samples are moved into the clip, which would leave
            // nothing to write.
            const bool cached = WriteCache(key, TheProcess().sampleRate(), u.samples);
            return SpokenClip(name, key, cached, TheProcess().sampleRate(), std::move(u.samples));
        }
        if (u.outcome == Outcome::NoVoice) {
            g_missingVoices.insert(voiceName);
            Debug::LogWarning("SpeechSynthesizer: no voice '" + voiceName +
                              "'; its lines get silent clips sized from their text");
        } else if (u.outcome == Outcome::Failed && TheProcess().sampleRate() > 0 && !g_failureLogged) {
            g_failureLogged = true;
            Debug::LogWarning("SpeechSynthesizer: could not speak '" + text + "'; it gets a silent clip");
        }
    }
    ++g_counters.fallbacks;
    return AudioClip::ForText(name, text);
}

void SpeechSynthesizer::Prefetch(const std::vector<SpeechRequest>& requests) {
    struct Job {
        std::string key;
        std::string voiceName;
        // Points into the caller's vector, which stays in place for the length of the call.
        const SpeechRequest* request;
    };
    std::lock_guard lock(g_mutex);
    std::vector<Job> jobs;
    std::set<std::string> seen;
    for (const auto& r : requests) {
        if (r.text.empty()) continue;
        std::string key = CacheKey(r.text, r.language, r.voice);
        // Repeated requests become one job. Only the file's presence is tested here; a damaged
        // file is left to Speak, which checks the head and speaks the text again.
        if (!seen.insert(key).second || FileSystem::FileExists(CacheFile(key))) continue;
        std::string voiceName = VoiceName(r.language, r.voice);
        if (g_missingVoices.count(voiceName)) continue;
        jobs.push_back({std::move(key), std::move(voiceName), &r});
    }
    if (jobs.size() < 2) return;  // Speak does a single one as well
    auto& pool = Pool();
    while (pool.size() < std::min(PoolSize(), jobs.size())) pool.push_back(std::make_unique<SynthProcess>());
    std::vector<int> busy(pool.size(), -1);  // the job each process speaks
    // next counts the jobs handed out and done the answers taken. While done is below the job
    // count at least one process is busy after the filling loop, so the poll below has something
    // to wait for.
    std::size_t next = 0, done = 0;
    while (done < jobs.size()) {
        for (std::size_t i = 0; i < pool.size() && next < jobs.size(); ++i) {
            if (busy[i] >= 0) continue;
            const Job& job = jobs[next];
            // Answers still due from other processes are never read, because Start refuses every
            // process from here on.
            if (!pool[i]->Send(job.voiceName, job.request->text, job.request->voice.rate, job.request->voice.pitch)) {
                return;  // given up; Speak falls back for the rest
            }
            busy[i] = static_cast<int>(next++);
        }
        std::vector<pollfd> waiting;
        // Maps each entry of waiting back to its process, as idle processes are left out: with
        // only processes 0 and 2 busy, entry 1 belongs to process 2.
        std::vector<std::size_t> owners;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (busy[i] < 0) continue;
            waiting.push_back({pool[i]->fd(), POLLIN, 0});
            owners.push_back(i);
        }
        const int ready = ::poll(waiting.data(), waiting.size(), kUtteranceTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        // No busy process answered within the timeout, so all of them are stopped.
        if (ready <= 0) {
            for (const std::size_t i : owners) pool[i]->GiveUp("it stopped answering");
            return;
        }
        for (std::size_t w = 0; w < waiting.size(); ++w) {
            // Any event counts, not just POLLIN: a process that died reports a hang-up, and
            // Receive then turns that into a failure.
            if (waiting[w].revents == 0) continue;
            SynthProcess& process = *pool[owners[w]];
            const Job& job = jobs[static_cast<std::size_t>(busy[owners[w]])];
            busy[owners[w]] = -1;
            ++done;
            const int rate = process.sampleRate();
            Utterance u = process.Receive();
            // A Failed answer from a live process changes nothing here; Speak tries that text
            // again and does the logging and the fallback.
            if (u.outcome == Outcome::Spoken) {
                ++g_counters.synthesised;
                WriteCache(job.key, rate, u.samples);
            } else if (u.outcome == Outcome::NoVoice && g_missingVoices.insert(job.voiceName).second) {
                Debug::LogWarning("SpeechSynthesizer: no voice '" + job.voiceName +
                                  "'; its lines get silent clips sized from their text");
            } else if (process.sampleRate() == 0) {
                return;  // the process is gone and the synthesiser given up
            }
        }
    }
}

SpeechSynthesizer::Counters SpeechSynthesizer::counters() {
    std::lock_guard lock(g_mutex);
    return g_counters;
}

void SpeechSynthesizer::ResetCounters() {
    std::lock_guard lock(g_mutex);
    g_counters = {};
}

}  // namespace engine::audio
