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
  "FTY.INI is unreadable, or has no Path,"
  "or its Path leads nowhere. Mend it, or"
  "install Facetry, then try again.")
error(02 "This pack is missing"
  "Its folder or one of its files is missing"
  "or will not open. Insert the disc, or"
  "copy all of it afresh, then try again.")
error(03 "Something could not be read"
  "A file or folder on the disc, or FTY.INI."
  "Clean the disc or use another copy, or"
  "mend FTY.INI, then try again.")
error(04 "Facetry’s path is too long"
  "Move Facetry to a folder with a"
  "shorter name, correct the Path in"
  "FTY.INI, then try again.")
error(05 "A name cannot be used"
  "A path is too long or a link on the disc"
  "loops. Give Facetry and the installer"
  "shorter paths, or copy the disc afresh.")
error(06 "The disk is full"
  "There is no room for this pack."
  "Free some space on the disk that"
  "holds Facetry, then try again.")
error(07 "Not enough memory"
  "The files could not be copied."
  "Close some other programs,"
  "then try again.")
error(08 "The disk is locked"
  "Facetry’s folder or FTY.INI cannot be"
  "changed, or a hidden file is in the way."
  "Unlock or remove it, then try again.")
error(09 "A folder was not found"
  "The installer’s own folder is gone or"
  "will not open. Put the disc back, then"
  "quit and start the installer again.")
error(10 "Folders or names clash"
  "Facetry and the installer overlap, or"
  "two of the pack’s names differ only in"
  "case. Part them, or use another copy.")
error(11 "Something went wrong"
  "A folder cannot be made in Facetry’s."
  "Move away any file that has its name,"
  "or allow new folders, then try again.")
