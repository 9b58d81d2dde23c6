// The load and dispose steps that visible media share. Pictures and hotspots take all four: each
// holds its data only while it may be seen, so showing it loads the data, unloading takes it off
// the scene, and hiding lets the data go again unless the medium has k_DontDispose. The canvas
// loads itself before it draws, and the movie before it plays, through EnsureLoaded alone.
#pragma once

class ZRGraphic;

// Each of the first three answers false when there is nothing to go on with, or a script deleted
// the medium.

/// Loads unless that has been done.
bool EnsureLoaded(ZRGraphic& medium);
/// Loads a medium that is still hidden.
bool PrepareToShow(ZRGraphic& medium);
/// Leaves the loaded state, and the scene if visible. The caller then lets go of the data.
bool StartUnload(ZRGraphic& medium);
/// ZRGraphic::Hide, and then Unload unless the medium has k_DontDispose.
void HideAndDispose(ZRGraphic& medium);
