/*
 * Turns ids into devices and hands them their commands. Opening a movie puts an AviDevice into a
 * table and returns its id; later commands go through Send, which finds the device and picks the
 * Run overload by the command's type. Closing removes the device from the table, and an id that is
 * not there gets MCIERR_INVALID_DEVICE_ID.
 */
#include "platform/video/mci.h"

#include <memory>
#include <utility>

#include "platform/files/files.h"
#include "platform/handle_table.h"
#include "platform/text.h"
#include "platform/video/avi_device.h"

namespace platform {
namespace {

/// Never destroyed: by the time the program exits, the host has gone.
HandleTable<MciDevice, AviDevice>& Devices() {
  static auto* const devices = new HandleTable<MciDevice, AviDevice>;
  return *devices;
}

// Command is deduced with its const, so one template serves the read-only commands and those such
// as MciStatus that carry an answer back.
template <typename Command>
MciError Send(MciDevice device, Command& command) {
  // Held for the whole call: a play that waits yields to the host, and if the device is closed
  // meanwhile, this reference keeps it alive until Run returns.
  const std::shared_ptr<AviDevice> found = Devices().Find(device);
  return found ? found->Run(command) : MCIERR_INVALID_DEVICE_ID;
}

}  // namespace

MciError mciSendCommand(MciOpen& command) {
  // Cleared first, so a failed open leaves a null id and not an old one.
  command.device = {};
  if (!EqualIgnoringCase(command.deviceType, "avivideo")) return MCIERR_INVALID_DEVICE_NAME;
  if (!FileExists(command.element)) return MCIERR_FILE_NOT_FOUND;
  std::unique_ptr<PictureDecoder> pictures = PictureDecoder::Open(command.element);
  if (!pictures) return MCIERR_INVALID_FILE;

  const auto device =
      std::make_shared<AviDevice>(std::move(pictures), command.element, command.parent);
  command.device = Devices().Add(device);
  // The id exists only once the table has taken the device, and the device needs it for the
  // messages it posts.
  device->SetId(command.device);
  return MCIERR_NONE;
}

MciError mciSendCommand(MciDevice device, const MciClose& /*command*/) {
  // Once the last reference goes, the device's destructor ends a running play with
  // MCI_NOTIFY_ABORTED.
  return Devices().Remove(device) ? MCIERR_NONE : MCIERR_INVALID_DEVICE_ID;
}

MciError mciSendCommand(MciDevice device, const MciSetTimeFormat& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, const MciSetSeekExactly& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, const MciPlay& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciStop& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciSeek& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciCue& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciSetWindow& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, const MciWindowState& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, MciStatus& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciUpdate& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, const MciSignal& command) {
  return Send(device, command);
}

MciError mciSendCommand(MciDevice device, MciWhereSource& command) { return Send(device, command); }

MciError mciSendCommand(MciDevice device, const MciPut& command) { return Send(device, command); }

std::string mciGetErrorString(MciError error) {
  switch (error) {
    case MCIERR_NONE:
      return "The command was carried out.";
    case MCIERR_INVALID_DEVICE_ID:
      return "No device is open under that id.";
    case MCIERR_INVALID_DEVICE_NAME:
      return "There is no device of that type.";
    case MCIERR_FILE_NOT_FOUND:
      return "The file was not found.";
    case MCIERR_OUTOFRANGE:
      return "A value is out of range.";
    case MCIERR_BAD_TIME_FORMAT:
      return "The time format is not known.";
    case MCIERR_INVALID_FILE:
      return "The file is damaged, or is not a movie that can be played.";
    case MCIERR_NO_WINDOW:
      return "There is no such window.";
  }
  // Reached by a number that is none of the enumerators, such as one cast to MciError.
  return "The error is not known.";
}

}  // namespace platform
