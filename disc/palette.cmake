# The colours and the type of every picture. The templates in art/ name them as @ink@ and so on.
# Each colour is one that 16-bit pixels hold exactly.

set(typeface Lato)

set(night "#090912")
set(ink   "#241B36")
set(dusk  "#40365B")
set(smoke "#645B76")
set(slate "#8992B6")  # the progress bar's
set(mist  "#D2D2E4")
set(cream "#FFF6ED")
set(rule  "#EDDBD2")
set(blush "#F6D2C9")
set(coral "#ED7F64")
set(rose  "#C03652")
set(rust  "#A4402D")
set(plum  "#6D2D5B")
set(gold  "#E4B664")
set(teal  "#246D6D")

# Skin
set(ivory "#F6DBC9")
set(sand  "#EDBF9B")
set(tan   "#D29B76")
set(umber "#9B6449")

# Buttons                face     edge     lettering
set(strong_up            ${ink}   ${ink}   ${cream})  # on the list
set(strong_over          ${rose}  ${rose}  ${cream})
set(strong_down          ${gold}  ${ink}   ${ink})
set(quiet_up             ${cream} ${slate} ${ink})
set(quiet_over           ${blush} ${rose}  ${rose})
set(quiet_down           ${gold}  ${ink}   ${ink})
set(strong_on_ink_up     ${cream} ${cream} ${ink})    # on the panels and the foot
set(strong_on_ink_over   ${rose}  ${rose}  ${cream})
set(strong_on_ink_down   ${gold}  ${gold}  ${ink})
set(quiet_on_ink_up      ${ink}   ${slate} ${cream})
set(quiet_on_ink_over    ${rose}  ${rose}  ${cream})
set(quiet_on_ink_down    ${gold}  ${gold}  ${ink})
