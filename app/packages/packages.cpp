/*
 * Looks up, installs and uninstalls packs, with the profile as the record of what is installed.
 * Each public function first parses the name. Install then finds both folders, checks that they
 * lie apart, and copies while noting its additions, which are taken back on failure. Uninstall
 * makes the same check before it deletes. Both change the record last, so that it does not run
 * ahead of the files.
 */
#include "app/packages/packages.h"

#include <optional>
#include <span>
#include <utility>

#include "app/packages/copy_tree.h"
#include "app/packages/destination.h"
#include "app/packages/pack_name.h"
#include "app/packages/progress_counter.h"
#include "app/packages/tree.h"
#include "framework/base/text.h"
#include "platform/files/drives.h"
#include "platform/files/folder.h"
#include "platform/files/profile.h"

using platform::EntryKind;
using platform::Folder;
using platform::Links;

namespace {

constexpr std::string_view kProductProfile = "FTY.INI";
constexpr std::string_view kInstalledKey = "Installed";
/// The "Path" of a product that is not installed.
constexpr std::string_view kNoProductFolder = "not";

/// Looking a pack up shows as two halves of this range.
constexpr int kLookupRange = 10;

/// Nothing when "FTY.INI" cannot be read.
std::optional<bool> IsRecordedAsInstalled(const PackName& name) {
  // A missing key reads as 0, and any number other than 1 also means not installed.
  const auto value = platform::GetPrivateProfileInt(name.Text(), kInstalledKey, 0, kProductProfile);
  if (!value) return std::nullopt;
  return *value == 1;
}

bool SetRegistryEntries(const PackName& name, bool installed) {
  return platform::WritePrivateProfileString(name.Text(), kInstalledKey, installed ? "1" : "0",
                                             kProductProfile);
}

/// A bare drive is its root here, not its current directory.
Folder OpenProductFolder(const std::string& path) { return Folder::Open(path + '\\'); }

FTYPackReturnCode CopyPack(const PackName& name, const TreeFolder& source, Destination product,
                           ProgressCounter& progress) {
  std::optional<Destination> destination = std::move(product);
  for (const std::string& folder : name.Folders()) {
    // Each step replaces the destination with its subfolder: for "packs\fun" it moves from the
    // product's folder to "packs" and then to "fun". Folders made before a failure are already
    // among the additions, so the caller can remove them.
    destination = destination->EnterOrMake(folder);
    if (!destination) return eFTY_DestinationVolumeLocked;
  }
  return CopyTree(source, *destination, progress);
}

FTYPackReturnCode InstallOrRollBack(const PackName& name, const TreeFolder& source,
                                    const TreeFolder& product, ProgressCallback* callback) {
  // Read before anything is copied, because the failure path needs to know the earlier state.
  const std::optional<bool> wasInstalled = IsRecordedAsInstalled(name);
  if (!wasInstalled) return eFTY_OSError;
  // Counting comes before the first write, so a tree that cannot be counted leaves the product
  // untouched.
  const std::optional<int64_t> total = CountTree(source);
  if (!total) return eFTY_PackageNameInvalid;

  ProgressCounter progress(callback, *total);
  // Declared outside the copying, since the destinations hold a pointer to it and the rollback
  // reads it afterwards.
  Additions additions;
  FTYPackReturnCode code = CopyPack(
      name, source, Destination({product.folder.Duplicate(), product.path}, additions), progress);
  if (code == eFTY_NoError) {
    if (SetRegistryEntries(name, true)) return eFTY_NoError;
    code = eFTY_DestinationVolumeLocked;
  }

  // What cannot be removed now is recorded as installed, so that the user can uninstall it.
  const bool leftSomething = !additions.RemoveFrom(product.folder);
  // A pack that was recorded before keeps its record when a repeated install fails, because its
  // older files are still there.
  if (!*wasInstalled) SetRegistryEntries(name, leftSomething);
  return code;
}

/// The folder that holds the pack's own. One that lies behind a link is out of reach rather than
/// missing: the link is not this pack's to remove, and what it points to is never touched.
Folder OpenParentOfPack(const PackName& name, Folder folder) {
  // Leaves out the last name, the pack's own folder. For "packs\fun" only "packs" is entered; for
  // a single name the loop does not run and the product's folder itself is returned.
  for (const std::string& step : std::span(name.Folders()).first(name.Folders().size() - 1)) {
    const EntryKind kind = folder.Find(step).kind;
    if (kind == EntryKind::kLink || kind == EntryKind::kUnknown) return {};
    folder = folder.Enter(step, Links::kRefuse);
  }
  return folder;
}

FTYPackReturnCode DeletePack(const Folder& parent, const PackName& name, const std::string& path,
                             ProgressCallback* callback) {
  const platform::Entry pack = parent.Find(name.Folders().back());
  if (pack.kind == EntryKind::kUnknown) return eFTY_DestinationVolumeLocked;
  const TreeFolder tree{parent.Enter(pack.name, Links::kRefuse), path};
  // A failed count only means a total of 0 for the progress; the deletion goes on.
  ProgressCounter progress(callback, CountTree(tree).value_or(0));

  if (pack.kind == EntryKind::kLink) {
    return parent.RemoveFile(pack.name) ? eFTY_NoError : eFTY_DestinationVolumeLocked;
  }
  // Nothing by that name, or a plain file, means there is no pack folder to delete. This counts as
  // success, so the caller can still clear the record.
  if (pack.kind != EntryKind::kFolder) return eFTY_NoError;
  const FTYPackReturnCode code = DeleteTree(tree, progress);
  // A folder that still holds something, such as a hidden file, simply stays.
  parent.RemoveFolder(pack.name);
  return code;
}

}  // namespace

FTYPackReturnCode FTYPackageExists(std::string_view inPackageName,
                                   ProgressCallback* inProgressCallback) {
  const std::optional<PackName> name = PackName::Parse(inPackageName);
  if (!name) return eFTY_PackageNameInvalid;

  ProgressCounter progress(inProgressCallback, kLookupRange);
  progress.Advance(kLookupRange / 2);
  // An unreadable profile is reported like a pack that is not installed, and the second half of
  // the progress is then not shown.
  if (!IsRecordedAsInstalled(*name).value_or(false)) return eFTY_PackageNotFound;
  progress.Advance(kLookupRange / 2);
  return eFTY_NoError;
}

FTYPackReturnCode FTYPackageDirectory(std::string& ioDirectoryName, size_t inDirectorySize) {
  ioDirectoryName.clear();
  const std::string path =
      platform::GetPrivateProfileString("Main", "Path", kNoProductFolder, kProductProfile);
  if (path.empty() || path == kNoProductFolder) return eFTY_FTYNotFound;
  // Measures the path as it is stored, before its trailing backslashes go. "C:\FTY\" has 7
  // characters and needs room for 8, although only 6 are returned.
  if (path.size() >= inDirectorySize) return eFTY_StringSizeTooSmall;
  // "C:\" becomes "C:", which is why OpenProductFolder adds a backslash again.
  ioDirectoryName = path.substr(0, path.find_last_not_of('\\') + 1);
  return eFTY_NoError;
}

FTYPackReturnCode FTYPackageInstall(std::string_view inPackageName,
                                    ProgressCallback* inProgressCallback) {
  const std::optional<PackName> name = PackName::Parse(inPackageName);
  if (!name) return eFTY_PackageNameInvalid;

  std::string productPath;
  FTYPackReturnCode code = FTYPackageDirectory(productPath, kPathSize);
  if (code != eFTY_NoError) return code;
  const TreeFolder product{OpenProductFolder(productPath), productPath};
  if (!product.folder) return eFTY_FTYNotFound;
  // Held until the function returns, so it covers the copying and any rollback.
  const platform::FolderLock lock(product.folder);

  // The pack's source is looked for below the current directory, so that must be the installer's
  // folder when this is called.
  const std::optional<std::string> installerPath = platform::GetCurrentDirectory();
  if (!installerPath || installerPath->size() >= kPathSize) return eFTY_CouldNotFindDirectory;
  const std::optional<std::string> sourcePath = name->PathBelow(*installerPath);
  // Both full paths are tested before a folder is made, so a name that is too long on either side
  // changes nothing.
  if (!sourcePath || !name->PathBelow(productPath)) return eFTY_PackageNameInvalid;

  const Folder installer = Folder::Open(*installerPath);
  code = name->CheckApart(installer, product.folder);
  if (code != eFTY_NoError) return code;
  // Links are followed on the source side only; the destination refuses them.
  const TreeFolder source{name->OpenBelow(installer), *sourcePath, Links::kFollow};
  if (!source.folder) return eFTY_PackageNotFound;
  return InstallOrRollBack(*name, source, product, inProgressCallback);
}

FTYPackReturnCode FTYPackageUninstall(std::string_view inPackageName,
                                      ProgressCallback* inProgressCallback) {
  const std::optional<PackName> name = PackName::Parse(inPackageName);
  if (!name) return eFTY_PackageNameInvalid;
  const std::optional<bool> installed = IsRecordedAsInstalled(*name);
  if (!installed) return eFTY_OSError;
  if (!*installed) return eFTY_NoError;

  std::string productPath;
  FTYPackReturnCode code = FTYPackageDirectory(productPath, kPathSize);
  if (code != eFTY_NoError) return code;
  const std::optional<std::string> path = name->PathBelow(productPath);
  if (!path) return eFTY_PackageNameInvalid;

  // When the product's folder is gone the pack is too, and only the record is left to change.
  Folder product = OpenProductFolder(productPath);
  const platform::FolderLock lock(product);
  // Without this check, a product folder that is also the installer's would have the pack's source
  // deleted.
  code = name->CheckApart(Folder::Open("."), product);
  if (code != eFTY_NoError) return code;
  code = DeletePack(OpenParentOfPack(*name, std::move(product)), *name, *path, inProgressCallback);
  if (code != eFTY_NoError) return code;
  // Reached only after the deletion succeeded. After a failure the record still says installed, so
  // the user can try again.
  return SetRegistryEntries(*name, false) ? eFTY_NoError : eFTY_DestinationVolumeLocked;
}
