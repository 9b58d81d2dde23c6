/*
 * Splits a pack's name into folders and follows them below a root. Parse is the only way to get a
 * PackName from text, so the other methods can rely on names that were checked. Follow reports how
 * far such a path exists, and CheckApart compares two of these results.
 */
#include "app/packages/pack_name.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

#include "app/packages/tree.h"
#include "platform/files/profile.h"

using platform::Folder;

namespace {

constexpr size_t kLongestName = 200;

// The empty name is refused too, which rules out leading, trailing and doubled separators.
bool IsFolderName(std::string_view name) {
  const auto isRefused = [](unsigned char c) { return c < ' ' || c == ':'; };
  return !name.empty() && name != "." && name != ".." && std::ranges::none_of(name, isRefused);
}

/// How far a run of folders leads.
struct Reach {
  Folder deepest;
  bool complete = false;
  bool failed = false;  ///< It stops for another reason than a missing folder.

  /// A folder that is still to be made will lie in the deepest one above it, and holds nothing.
  /// Nothing when there is no telling.
  std::optional<bool> Contains(const Reach& other) const {
    if (other.failed) return std::nullopt;
    return complete && other.deepest ? deepest.Contains(other.deepest) : false;
  }
};

Reach Follow(const Folder& root, std::span<const std::string> names) {
  Reach reach;
  Folder next = root.Duplicate();
  for (size_t depth = 0; next; ++depth) {
    reach.deepest = std::move(next);
    // With the names "packs" and "fun" and only "packs" on the disk, deepest is "packs" and
    // complete stays false.
    reach.complete = depth == names.size();
    if (reach.complete) return reach;
    next = reach.deepest.Enter(names[depth], platform::Links::kFollow);
  }
  reach.failed = !next.IsMissing();
  return reach;
}

}  // namespace

std::optional<PackName> PackName::Parse(std::string_view text) {
  if (text.size() > kLongestName || !platform::IsProfileSectionName(text)) return std::nullopt;
  PackName name;
  name.mText = text;
  // The <= lets a trailing separator yield an empty last part: for "fun\" start becomes 4, equal
  // to the size, and the empty part is refused. For "fun" start becomes 4, beyond the size of 3,
  // and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find_first_of("\\/", start), text.size());
    if (!IsFolderName(name.mFolders.emplace_back(text.substr(start, end - start)))) {
      return std::nullopt;
    }
    start = end + 1;
  }
  return name;
}

std::optional<std::string> PackName::PathBelow(std::string_view root) const {
  std::string path(root);
  if (!path.ends_with('\\')) path += '\\';
  path += mText;
  if (path.size() >= kTreePathSize) return std::nullopt;
  return path;
}

Folder PackName::OpenBelow(const Folder& root) const {
  Reach reach = Follow(root, mFolders);
  return reach.complete ? std::move(reach.deepest) : Folder();
}

FTYPackReturnCode PackName::CheckApart(const Folder& installer, const Folder& product) const {
  const Reach source = Follow(installer, mFolders);
  const Reach destination = Follow(product, mFolders);
  const std::optional<bool> sourceIsInside = destination.Contains(source);
  // Nothing here means that the source could not be followed; below, it means the same of the
  // destination. That is why the two return codes differ.
  if (!sourceIsInside) return eFTY_OSError;
  const std::optional<bool> destinationIsInside = source.Contains(destination);
  if (!destinationIsInside) return eFTY_DestinationVolumeLocked;

  const bool sameRoot = product && product.GetIdentity() == installer.GetIdentity();
  return sameRoot || *sourceIsInside || *destinationIsInside ? eFTY_DuplicateFileName
                                                             : eFTY_NoError;
}
