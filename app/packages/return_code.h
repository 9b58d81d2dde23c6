// The outcomes of the package functions.
#pragma once

#include <cstdint>

enum FTYPackReturnCode : int16_t {
  eFTY_NoError = 0,
  eFTY_InstallSuccess = 1,    ///< Never answered: success is eFTY_NoError.
  eFTY_UninstallSuccess = 2,  ///< Likewise.

  eFTY_FTYNotFound = -1,               ///< The product's folder is not recorded, or not there.
  eFTY_PackageNotFound = -2,           ///< Not installed, or something of the source does not open.
  eFTY_OSError = -3,                   ///< A read failed.
  eFTY_StringSizeTooSmall = -4,        ///< The path of the product's folder is too long.
  eFTY_PackageNameInvalid = -5,        ///< A bad name, or a path in the tree that is too long.
  eFTY_InsufficientDiskSpace = -6,     ///< A write failed.
  eFTY_InsufficientMemory = -7,        ///< No copy buffer.
  eFTY_DestinationVolumeLocked = -8,   ///< Something cannot be created, removed or recorded.
  eFTY_CouldNotFindDirectory = -9,     ///< The current directory cannot be read.
  eFTY_DuplicateFileName = -10,        ///< The two trees overlap, or two names differ only in case.
  eFTY_CouldNotCreateDirectory = -11,  ///< A subfolder can be neither created nor entered.
  eFTY_UnknownError = -666,
};
