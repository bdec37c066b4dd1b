// The file layer every reader and writer of the game goes through: existence tests, whole-file
// reads, atomic writes, folders, sorted listings, deletion, and the two guards for paths built
// from text a player or a file typed (a safe file name, and a join that stays inside its folder).
//
// Writes replace the target atomically: the bytes go to a temporary file in the same folder,
// are flushed to disk and renamed over the target, so a crash or a failed write never leaves a
// half-written profile or slot; on failure the old file is untouched.
// Paths are plain strings with '/' separators. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/result.h"

namespace engine {

// What a depth-first delete of a folder's contents did (see DeleteContents).
struct DeleteReport {
    // One text per file that could not be deleted (path and reason); the delete went on.
    std::vector<std::string> fileFailures;
    // Set when a subfolder could not be deleted; the delete stopped there.
    std::optional<std::string> folderFailure;
    bool ok() const { return fileFailures.empty() && !folderFailure; }
};

class FileSystem {
public:
    // Default cap of ReadAllText / ReadAllBytes: no file the game reads comes near it, and it
    // keeps a stray huge file from exhausting memory.
    static constexpr std::size_t kDefaultReadLimit = 256u * 1024u * 1024u;
    // Longest name SanitizeFileName returns, in bytes (cut at a character boundary).
    static constexpr std::size_t kMaxFileNameBytes = 100;

    static bool FileExists(const std::string& path);       // a regular file (symlinks followed)
    static bool DirectoryExists(const std::string& path);  // a folder (symlinks followed)

    // The whole file. Errors (missing, a folder, unreadable, larger than maxBytes) name the path.
    static Result<std::string> ReadAllText(const std::string& path,
                                           std::size_t maxBytes = kDefaultReadLimit);
    static Result<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                          std::size_t maxBytes = kDefaultReadLimit);

    // The size in bytes of a regular file; nothing when it is missing or not a file.
    static std::optional<std::uintmax_t> FileSize(const std::string& path);
    // Up to count bytes from offset (fewer at the end of the file). Errors name the path.
    static Result<std::vector<std::uint8_t>> ReadBytes(const std::string& path, std::uintmax_t offset, std::size_t count);

    // Atomic replace (see above). The folder must exist. On failure the old file is intact and
    // no temporary file is left behind. A write also removes the temporary files of the same
    // target that a writer killed mid-write left (those of a process that no longer runs).
    static Status WriteAllBytes(const std::string& path, const void* data, std::size_t size);
    static Status WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        return WriteAllBytes(path, bytes.data(), bytes.size());
    }
    static Status WriteAllText(const std::string& path, std::string_view text) {
        return WriteAllBytes(path, text.data(), text.size());
    }

    // Renames a file the game could not read, before it would be replaced, to
    // "<path>.<reason>" (or "<path>.<reason>-2", ... when that exists; an earlier backup is never
    // replaced) and returns the new path. An error when it is not a file or cannot be moved.
    static Result<std::string> MoveAside(const std::string& path, std::string_view reason = "unreadable");

    // Creates the folder and its missing parents; ok when it already exists.
    static Status CreateDirectory(const std::string& path);

    // Full paths (folder + "/" + name) of the regular files / subfolders directly in the folder,
    // sorted by byte order of the name. A missing folder gives an empty list. ListFiles with a
    // suffix keeps only names ending with it (e.g. ".profile").
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix = {});
    static std::vector<std::string> ListDirectories(const std::string& folder);

    // Removes one file (or symlink); an error when it is missing or a folder.
    static Status DeleteFile(const std::string& path);
    // Removes an empty folder.
    static Status DeleteDirectory(const std::string& path);
    // Empties the folder depth first and keeps the folder itself: in each folder every file is
    // deleted first (a failure is recorded and the delete goes on), then each subfolder, in sorted
    // order, has its contents deleted the same way and is removed; a subfolder that cannot be
    // removed stops the whole delete. Symlinks are removed, never followed.
    static DeleteReport DeleteContents(const std::string& folder);

    // A name that is safe as one file name inside a folder, whatever text it came from: path
    // separators, control characters and the characters < > : " | ? * become '_', invalid UTF-8
    // becomes U+FFFD, leading dots and spaces and trailing dots and spaces are dropped, the result
    // is cut to kMaxFileNameBytes at a character boundary, and an empty result becomes "_".
    // The result is never "." or "..".
    static std::string SanitizeFileName(std::string_view name);

    // folder + "/" + relative, refused (error value) when relative is empty, absolute, holds a
    // NUL, or has a "." or ".." component: the result always names a place inside the folder
    // (lexically; symlinks inside the folder are not examined).
    static Result<std::string> JoinInside(const std::string& folder, std::string_view relative);

    // a + "/" + b without doubling the separator.
    static std::string Combine(std::string_view a, std::string_view b);
    // The text after the last '/', or the whole path.
    static std::string_view FileName(std::string_view path);
    // The text before the last '/', or "" when there is none.
    static std::string_view DirectoryName(std::string_view path);
};

}  // namespace engine
