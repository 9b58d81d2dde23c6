# What the pictures say about each pack and each error. Texts are XML, and each quoted piece of a
# TEXT is one line on the screen.

# In the order of the rows, which is that of mPacks in app/scenes/main_scene.h.
pack(hair/classic "Classic Cuts" ${slate}
  CATEGORY "Hair"
  SUMMARY "shapes that never date"
  TEXT "Clean lines, a good fringe and"
       "nothing to prove. These are the cuts"
       "that stylists learn first and come"
       "back to all their lives."
  LOOKS "French bob" "Pixie crop" "Low chignon")
pack(hair/runway "Runway Hair" ${mist}
  CATEGORY "Hair"
  SUMMARY "bold colour, big volume"
  TEXT "Straight from the shows: height,"
       "sweep and colour that can be seen"
       "from the back row. Try it here"
       "before you try it anywhere else."
  LOOKS "Copper sweep" "Platinum quiff" "Glass ponytail")
pack(makeup/evening "Evening Glow" ${plum}
  CATEGORY "Make-up"
  SUMMARY "shimmer for after dark"
  TEXT "Gilded lids, deep lips and a little"
       "light on the cheekbone. Made for"
       "candles, late tables and the walk"
       "home afterwards."
  LOOKS "Gold leaf" "Smoked plum" "Midnight liner")
pack(eyewear/frames "Signature Frames" ${gold}
  CATEGORY "Eyewear"
  SUMMARY "a pair for every face"
  TEXT "Nothing changes a face faster than"
       "the right pair of glasses. See which"
       "shape lifts yours, with no queue at"
       "the mirror."
  LOOKS "Ivory cat-eye" "Round wire" "Amber aviator")
pack(hats/seasonal "Seasonal Hats" ${teal}
  CATEGORY "Hats"
  SUMMARY "from high summer to first frost"
  TEXT "Straw for the sun, felt for the wind"
       "and wool for the rest of the year."
       "Tilt the brim and see who looks"
       "back at you."
  LOOKS "Straw sun hat" "Felt cloche" "Wool beret")

# The numbers are those of the files that gErrorStrings names, in app/scenes/main_scene_install.cpp.
error(01 "Facetry was not found"
  "Packs go into Facetry’s own folder."
  "Install Facetry, or correct the Path"
  "in FTY.INI, then try again.")
error(02 "This pack is missing"
  "Its files could not be opened."
  "Insert the Add-On Pack disc, or copy"
  "all of it afresh, then try again.")
error(03 "A file could not be read"
  "The disc may be dirty or damaged."
  "Clean it, or use another copy,"
  "then try again.")
error(04 "Facetry’s path is too long"
  "Move Facetry to a folder with a"
  "shorter name, correct the Path in"
  "FTY.INI, then try again.")
error(05 "A name cannot be used"
  "A path in this pack is too long or not"
  "valid. Give Facetry and this installer"
  "shorter paths, then try again.")
error(06 "The disk is full"
  "There is no room for this pack."
  "Free some space on the disk that"
  "holds Facetry, then try again.")
error(07 "Not enough memory"
  "The files could not be copied."
  "Close some other programs,"
  "then try again.")
error(08 "The disk is locked"
  "A file could not be written or deleted."
  "Check that you may change Facetry’s"
  "folder and FTY.INI, then try again.")
error(09 "A folder was not found"
  "The installer has lost its own folder."
  "Check that the disc is in, then quit"
  "and start the installer again.")
error(10 "The folders overlap"
  "This pack would overwrite itself."
  "Run the installer from a folder"
  "outside Facetry’s, then try again.")
error(11 "Something went wrong"
  "The work could not be finished."
  "Check that new folders can be made"
  "in Facetry’s folder, then try again.")
