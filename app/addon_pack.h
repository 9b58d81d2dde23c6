// The installer's application object. It reads "config.ini", refuses a machine that it cannot run
// on, and creates the four scenes. Only the cursor and the logo scene play at first; the logo scene
// starts the other two.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/runtime/application.h"
#include "framework/runtime/property/property_tree.h"

class GScene;
class TConfigFile;

class AddonPack : public TApplication {
 public:
  /// Fails an assertion: the installer must have a name.
  AddonPack();
  /// Notes the wave-out volume, which the destructor puts back.
  explicit AddonPack(std::string_view name);
  ~AddonPack() override;

  // The values of "DataPath", "Navigation", "CDDrive" and "Movies".
  const std::string& GetDataPath() const { return mDataPath; }
  const std::string& GetCurrentDir() const { return mCurrentDir; }
  const std::string& GetCDDrive() const { return mCDDrive; }
  bool AreMoviesPlayable() const { return mPlayMovies; }

  int32_t GetOriginalVolumeLevel() const { return mOriginalVolumeLevel; }
  static TPropertyTree& GetPropertyTree() { return sPropertyTree; }

  // Null before InitScenes and after CleanupScenes.
  GScene* GetCursorScreen() const { return mCursorScreen; }
  GScene* GetBgScreen() const { return mBgScreen; }
  GScene* GetMainScene() const { return mMainScene; }
  GScene* GetLogoScene() const { return mLogoScene; }

  // The progress panels show that work is going on, so these have nothing to do.
  void BeginWait() {}
  void EndWait() {}

 protected:
  bool CheckConfig() override;
  /// Runs while the start-up directory is still the current one.
  bool PreInit() override;
  void InitScenes() override;
  bool PostInit() override;
  void PreCleanup() override;
  void CleanupScenes() override;

 private:
  void ReadSettings(TConfigFile& config);
  bool SetMediaPaths() const;

  static TPropertyTree sPropertyTree;

  GScene* mLogoScene = nullptr;
  GScene* mCursorScreen = nullptr;
  GScene* mBgScreen = nullptr;
  GScene* mMainScene = nullptr;
  int32_t mOriginalVolumeLevel;
  std::string mCurrentDir;
  std::string mDataPath;
  std::string mCDDrive;
  bool mPlayMovies = true;
};
