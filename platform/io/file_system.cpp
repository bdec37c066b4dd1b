/*
 * Wraps POSIX file calls so that failures come back as values carrying a message and the path
 * instead of a bare errno. Whole-file reads share one template, and the listing, cleanup and
 * deletion code share one folder scan that either follows symlinks or does not. A write clears
 * leftovers of dead writers, fills a new temporary file beside the target, flushes it and renames
 * it into place; that order is what keeps the old content intact until the new one is complete.
 * The rest builds, splits and checks path text without touching the disk. The state shared between
 * calls is an atomic counter for temporary names.
 */
#include "platform/io/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/io/text.h"

namespace engine {
namespace {

std::string Describe(int err) { return std::strerror(err); }

// Takes the error code as an argument instead of reading errno itself, because cleanup such as
// close or unlink can overwrite errno before the message is built. A missing file gives, for
// example, "cannot open 'a.txt': No such file or directory".
Error Fail(std::string_view what, const std::string& path, int err) {
    return Error{std::string(what) + " '" + path + "': " + Describe(err)};
}

enum class EntryKind { File, Directory, Other };

// Lists one folder's entries (not "." and ".."), with their kind as lstat sees them.
bool ListEntries(const std::string& folder, std::vector<std::pair<std::string, EntryKind>>& out,
                 bool followLinks) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        const std::string full = folder + "/" + name;
        struct stat st {};
        // With followLinks a link to a folder counts as Directory. Without it the link itself is
        // seen and stays Other, which is why the recursive delete unlinks a link instead of
        // descending through it. An entry whose stat fails, such as a dangling link, is still
        // listed as Other.
        const int rc = followLinks ? ::stat(full.c_str(), &st) : ::lstat(full.c_str(), &st);
        EntryKind kind = EntryKind::Other;
        if (rc == 0) {
            if (S_ISREG(st.st_mode)) kind = EntryKind::File;
            else if (S_ISDIR(st.st_mode)) kind = EntryKind::Directory;
        }
        out.emplace_back(name, kind);
    }
    ::closedir(dir);
    // readdir gives no useful order. Names within one folder are unique, so sorting the pairs
    // amounts to byte order of the name.
    std::sort(out.begin(), out.end());
    return true;
}

// Container needs resize and contiguous data(); the text and byte readers instantiate it with
// std::string and a byte vector.
template <class Container>
Result<Container> ReadWhole(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that a FIFO or a device in the file's place is refused below instead of
    // blocking the open until a writer appears; regular files ignore the flag.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Fail("cannot open", path, errno);
    // Asking the open descriptor, not the path, ensures that the kind and size checked here belong
    // to the file that is read, even if another one is renamed over the path meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Fail("cannot read", path, err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"cannot read '" + path + "': not a regular file"};
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return Error{"cannot read '" + path + "': larger than " + std::to_string(maxBytes) + " bytes"};
    }
    Container data;
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (true) {
        // The buffer is full, or the file reported size 0. Only a read returning 0 proves the end,
        // so room is made for another read. A 10-byte file fills its buffer, grows it to 4106,
        // reads 0 and is trimmed back to 10 below.
        if (done == data.size()) {
            // The file may have grown since fstat: read on in small steps, up to the cap.
            if (data.size() >= maxBytes) break;
            data.resize(std::min(maxBytes, data.size() + 4096));
        }
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return Fail("cannot read", path, err);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    data.resize(done);
    return data;
}

// Atomic so that two threads writing at once get different temporary names; the process id in the
// name separates processes.
std::atomic<unsigned> g_tempCounter{0};

// The prefix of the temporary files a write of path makes: "." + the name (cut to 64 bytes) +
// ".tmp"; the writer's process id, "-" and a counter follow.
std::string TempPrefix(const std::string& path) {
    std::string prefix(1, '.');
    // The cut keeps the temporary name short even when the target's own name is near the file
    // system's length limit. Targets that agree in their first 64 bytes share a prefix, but the
    // counter still keeps their temporary names apart.
    prefix += std::string(FileSystem::FileName(path)).substr(0, 64);
    prefix += ".tmp";
    return prefix;
}

// The process id of a temporary file's name ("<prefix><pid>-<n>"), or none when the name does
// not have that form.
std::optional<long> TempOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    // Both sides of the first dash must be non-empty. With prefix ".save.tmp", the name
    // ".save.tmp123-4" leaves "123-4" and yields 123, while "-4" and "123-" are rejected; a second
    // dash fails the digit test below.
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return std::nullopt;
    long pid = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i == dash) continue;
        if (c < '0' || c > '9') return std::nullopt;
        if (i < dash) {
            // Checked before multiplying, so the largest result is 100000000 * 10 + 9 =
            // 1000000009, which fits a 32-bit long and pid_t.
            if (pid > 100000000) return std::nullopt;
            pid = pid * 10 + (c - '0');
        }
    }
    return pid;
}

// Removes temporary files of path's own pattern left by writers that died mid-write: those of
// a process that no longer runs. Our own and a live process's writes are left alone.
void RemoveStaleTemporaries(const std::string& dir, const std::string& path) {
    const std::string prefix = TempPrefix(path);
    std::vector<std::pair<std::string, EntryKind>> entries;
    // Cleanup is best effort: if the folder cannot be listed, the write goes on and reports its
    // own error when it opens the temporary file.
    if (!ListEntries(dir, entries, false)) return;
    for (const auto& [name, kind] : entries) {
        if (kind != EntryKind::File) continue;
        const std::optional<long> pid = TempOwner(name, prefix);
        // Files with our own id may belong to another thread that is still writing. Ids of zero or
        // below must not reach kill, where they address process groups instead of one process.
        if (!pid || *pid == ::getpid() || *pid <= 0) continue;
        // Signal 0 delivers nothing and only tests whether the process exists. Only ESRCH means it
        // is gone; EPERM, for instance, means it runs under another user, so its file stays.
        if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink((dir + "/" + name).c_str());
    }
}

}  // namespace

bool FileSystem::FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileSystem::DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Result<std::string> FileSystem::ReadAllText(const std::string& path, std::size_t maxBytes) {
    return ReadWhole<std::string>(path, maxBytes);
}

Result<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const std::string& path,
                                                           std::size_t maxBytes) {
    return ReadWhole<std::vector<std::uint8_t>>(path, maxBytes);
}

std::optional<std::uintmax_t> FileSystem::FileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

Result<std::vector<std::uint8_t>> FileSystem::ReadBytes(const std::string& path, std::uintmax_t offset,
                                                         std::size_t count) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail("cannot open", path, errno);
    // The whole count is allocated before reading, so the caller's count bounds the memory used,
    // not the file's size.
    std::vector<std::uint8_t> out(count);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Fail("cannot read", path, err);
        }
        // End of file is not an error. For a 10-byte file, offset 8 and count 4, the first pread
        // gives 2 bytes, the next gives 0, and the result is cut to 2; an offset at or past the
        // end gives an empty vector.
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return out;
}

Status FileSystem::WriteAllBytes(const std::string& path, const void* data, std::size_t size) {
    if (path.empty()) return Error{"cannot write a file with an empty path"};
    if (DirectoryExists(path)) return Error{"cannot write '" + path + "': it is a folder"};
    // The temporary file must sit in the target's folder because rename cannot cross file systems.
    // A bare name like "a.txt" has no folder part, so "." stands for the current one.
    const std::string_view dirView = DirectoryName(path);
    const std::string dir = dirView.empty() ? std::string(".") : std::string(dirView);
    RemoveStaleTemporaries(dir, path);
    const std::string temp =
        dir + "/" + TempPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter++);

    // O_EXCL makes the open fail if the name already exists, even as a symlink, so another
    // writer's file is not truncated or written through.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("cannot write", path, errno);

    // For failures while fd is still open. The caller's errno is copied into err before close and
    // unlink run, so the message keeps the original cause.
    auto abandon = [&](int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return Status(Fail("cannot write", path, err));
    };
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    // write may accept fewer bytes than asked, so the loop resumes at done. With size 0 it does
    // not run, data is not read, and the target becomes an empty file.
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at incomplete content.
    if (::fsync(fd) != 0) return abandon(errno);
    // close can report a delayed write error, so it is checked before the target is replaced. This
    // path does not use abandon, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail("cannot write", path, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return Fail("cannot replace", path, err);
    }
    // Make the rename itself durable; a failure here does not undo the write.
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return Status::Ok();
}

Result<std::string> FileSystem::MoveAside(const std::string& path, std::string_view reason) {
    if (!FileExists(path)) return Error{"cannot move '" + path + "' aside: not a file"};
    // "<path>.<reason>", then "<path>.<reason>-2", ... : an earlier backup is never replaced.
    const std::string base = path + "." + std::string(reason);
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        struct stat st {};
        // lstat makes a dangling symlink count as a taken name. Any error other than ENOENT also
        // skips the candidate, since the name is then not known to be free.
        if (::lstat(target.c_str(), &st) == 0 || errno != ENOENT) continue;
        // link + unlink, so an existing name is never overwritten even by a racing writer.
        if (::link(path.c_str(), target.c_str()) != 0) {
            // Someone took the name after the lstat, so the next number is tried. Other link
            // failures, such as a file system without hard links, fall back to rename.
            if (errno == EEXIST) continue;
            if (::rename(path.c_str(), target.c_str()) != 0) return Fail("cannot move aside", path, errno);
            return target;
        }
        // Until this succeeds the file has two names. On failure the new one is removed, so the
        // file stays under its original path alone.
        if (::unlink(path.c_str()) != 0) {
            const int err = errno;
            ::unlink(target.c_str());
            return Fail("cannot move aside", path, err);
        }
        return target;
    }
    return Error{"cannot move '" + path + "' aside: too many earlier backups"};
}

Status FileSystem::CreateDirectory(const std::string& path) {
    if (path.empty()) return Error{"cannot create a folder with an empty path"};
    if (DirectoryExists(path)) return Status::Ok();
    std::size_t pos = 0;
    while (true) {
        // Searching from pos + 1 skips a leading slash. "/a/b" makes "/a" and then "/a/b"; the
        // last round has pos at npos, so substr returns the whole path.
        pos = path.find('/', pos + 1);
        const std::string part = path.substr(0, pos);
        if (!part.empty() && ::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return Fail("cannot create folder", part, errno);
        if (pos == std::string::npos) break;
    }
    // EEXIST was accepted above without asking what exists, so this check tells a folder from a
    // file of the same name.
    if (!DirectoryExists(path)) return Error{"cannot create folder '" + path + "': a file is in the way"};
    return Status::Ok();
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder, std::string_view suffix) {
    std::vector<std::pair<std::string, EntryKind>> entries;
    std::vector<std::string> out;
    if (!ListEntries(folder, entries, true)) return out;
    for (const auto& [name, kind] : entries)
        if (kind == EntryKind::File && Text::EndsWith(name, suffix)) out.push_back(folder + "/" + name);
    return out;
}

std::vector<std::string> FileSystem::ListDirectories(const std::string& folder) {
    std::vector<std::pair<std::string, EntryKind>> entries;
    std::vector<std::string> out;
    if (!ListEntries(folder, entries, true)) return out;
    for (const auto& [name, kind] : entries)
        if (kind == EntryKind::Directory) out.push_back(folder + "/" + name);
    return out;
}

Status FileSystem::DeleteFile(const std::string& path) {
    struct stat st {};
    // lstat looks at the link itself, so a symlink to a folder can be deleted here and is not
    // refused as a folder.
    if (::lstat(path.c_str(), &st) != 0) return Fail("cannot delete", path, errno);
    if (S_ISDIR(st.st_mode)) return Error{"cannot delete '" + path + "': it is a folder"};
    if (::unlink(path.c_str()) != 0) return Fail("cannot delete", path, errno);
    return Status::Ok();
}

Status FileSystem::DeleteDirectory(const std::string& path) {
    if (::rmdir(path.c_str()) != 0) return Fail("cannot delete folder", path, errno);
    return Status::Ok();
}

namespace {

// Returns false when a subfolder could not be removed (the report says which).
bool DeleteContentsInto(const std::string& folder, DeleteReport& report) {
    std::vector<std::pair<std::string, EntryKind>> entries;
    // An unlistable folder is treated as having nothing to delete; for a subfolder, the caller's
    // rmdir then reports the problem if it cannot be removed.
    if (!ListEntries(folder, entries, false)) return true;
    for (const auto& [name, kind] : entries) {
        if (kind == EntryKind::Directory) continue;
        const Status s = FileSystem::DeleteFile(folder + "/" + name);
        // The loop goes on, but a file left in a subfolder makes that subfolder's rmdir fail,
        // which ends the whole delete. A file left directly in the top folder does not, because
        // that folder is kept.
        if (!s) report.fileFailures.push_back(s.error());
    }
    for (const auto& [name, kind] : entries) {
        if (kind != EntryKind::Directory) continue;
        const std::string sub = folder + "/" + name;
        // The failing level has already filled folderFailure; passing false straight up stops the
        // outer levels from deleting more or replacing that message.
        if (!DeleteContentsInto(sub, report)) return false;
        const Status s = FileSystem::DeleteDirectory(sub);
        if (!s) {
            report.folderFailure = s.error();
            return false;
        }
    }
    return true;
}

}  // namespace

DeleteReport FileSystem::DeleteContents(const std::string& folder) {
    DeleteReport report;
    DeleteContentsInto(folder, report);
    return report;
}

std::string FileSystem::SanitizeFileName(std::string_view name) {
    // Working on code points, not bytes, lets the length limit below fall between characters.
    const std::u32string chars = Text::DecodeUtf8(name);
    std::u32string kept;
    kept.reserve(chars.size());
    for (char32_t c : chars) {
        const bool bad = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == U'/' || c == U'\\' ||
                         c == U'<' || c == U'>' || c == U':' || c == U'"' || c == U'|' || c == U'?' ||
                         c == U'*' || c == 0x2028 || c == 0x2029;
        kept.push_back(bad ? U'_' : c);
    }
    std::size_t first = 0;
    while (first < kept.size() && (kept[first] == U'.' || kept[first] == U' ')) ++first;
    std::size_t last = kept.size();
    while (last > first && (kept[last - 1] == U'.' || kept[last - 1] == U' ')) --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i) {
        const std::string one = Text::EncodeUtf8(std::u32string(1, kept[i]));
        // Stops before a character that would not fit whole: 33 three-byte characters take 99
        // bytes, and a 34th would make 102. The cut can expose a dot or space that was inside the
        // name, hence the second trim after the loop.
        if (out.size() + one.size() > kMaxFileNameBytes) break;
        out += one;
    }
    while (!out.empty() && (out.back() == '.' || out.back() == ' ')) out.pop_back();
    // Names made up of dots and spaces, such as "..", are trimmed to nothing and end up here.
    if (out.empty()) out.push_back('_');
    return out;
}

Result<std::string> FileSystem::JoinInside(const std::string& folder, std::string_view relative) {
    const std::string shown(relative);
    if (relative.empty()) return Error{"refused path: empty name inside '" + folder + "'"};
    if (relative.front() == '/')
        return Error{"refused path '" + shown + "': absolute, expected a name inside '" + folder + "'"};
    if (relative.find('\0') != std::string_view::npos)
        return Error{"refused path inside '" + folder + "': holds a NUL character"};
    // Whole components are compared, so "a/../b" is refused while "a..b" is allowed. The earlier
    // checks matter too: Combine would strip a leading slash, and would return the bare folder for
    // an empty name.
    for (const std::string& part : Text::Split(relative, '/')) {
        if (part == "." || part == "..")
            return Error{"refused path '" + shown + "': it would leave '" + folder + "'"};
    }
    return Combine(folder, relative);
}

// An empty side returns the other unchanged, so an empty folder does not turn a relative name into
// an absolute one. "a/" and "/b" give "a/b".
std::string FileSystem::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

// The returned view points into the caller's text, which must outlive it. A path ending in '/'
// gives an empty name.
std::string_view FileSystem::FileName(std::string_view path) {
    const auto pos = path.rfind('/');
    return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

std::string_view FileSystem::DirectoryName(std::string_view path) {
    const auto pos = path.rfind('/');
    if (pos == std::string_view::npos) return {};
    // Keeps the root: "/x" gives "/", not the empty text that means there is no folder part.
    if (pos == 0) return path.substr(0, 1);
    return path.substr(0, pos);
}

}  // namespace engine
