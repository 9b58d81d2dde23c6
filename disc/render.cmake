# Turns the templates in art/ into the disc's pictures and movies.
#
# A template is a piece of SVG in which @name@ stands for a variable of its caller. Templates are
# filled in when the project is configured, and a drawing is rewritten only if it has changed, so
# the build renders no more than it must. Every file made joins the disc through add_to_disc.

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(FFMPEG ffmpeg REQUIRED)

set(art_dir ${CMAKE_CURRENT_LIST_DIR}/art)
set(drawings_dir ${CMAKE_CURRENT_BINARY_DIR}/drawings)
file(GLOB templates CONFIGURE_DEPENDS ${art_dir}/*.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${templates})
configure_file(${art_dir}/figures.svg ${drawings_dir}/figures.svg @ONLY)

# add_to_disc(<file on the disc> <COMMAND and DEPENDS arguments that make it>...)
function(add_to_disc file)
  cmake_path(GET file PARENT_PATH folder)
  add_custom_command(OUTPUT ${FACETRY_DISC_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FACETRY_DISC_DIR}/${folder}
    ${ARGN}
    COMMENT "Making ${file}" VERBATIM)
  target_sources(disc_files PRIVATE ${FACETRY_DISC_DIR}/${file})
endfunction()

# fill(<result> <template>)
function(fill result template)
  file(READ ${art_dir}/${template}.svg svg)
  string(CONFIGURE "${svg}" svg @ONLY)
  set(${result} "${svg}" PARENT_SCOPE)
endfunction()

# lines(<result> <distance between lines> <line>...): the content of a <text> element.
function(lines result leading)
  list(TRANSFORM ARGN REPLACE ".+" "<tspan x=\"0\" dy=\"${leading}\">\\0</tspan>")
  list(JOIN ARGN "" joined)
  set(${result} "${joined}" PARENT_SCOPE)
endfunction()

# cut_corners(<result> <width> <height> <cut> <inset>): the path of a button's or a panel's edge.
function(cut_corners result width height cut inset)
  math(EXPR across "${width} - 2 * (${cut} + ${inset})")
  math(EXPR down "${height} - 2 * (${cut} + ${inset})")
  string(JOIN " " path "M${inset} ${inset} m${cut} 0"
    "h${across} l${cut} ${cut} v${down} l-${cut} ${cut}"
    "h-${across} l-${cut} -${cut} v-${down} z")
  set(${result} "${path}" PARENT_SCOPE)
endfunction()

# render(<file on the disc> <width> <height> <svg> <command>...): draws the SVG, then has the
# command make the file from the drawing, for which <PNG> stands.
function(render file width height svg)
  string(MAKE_C_IDENTIFIER ${file} name)
  set(drawing ${drawings_dir}/${name})
  file(CONFIGURE OUTPUT ${drawing}.svg @ONLY CONTENT [[
<svg xmlns="http://www.w3.org/2000/svg" width="@width@" height="@height@" font-family="@typeface@">
@svg@</svg>]])
  list(TRANSFORM ARGN REPLACE "<PNG>" ${drawing}.png)
  add_to_disc(${file}
    COMMAND ${RSVG_CONVERT} --output ${drawing}.png ${drawing}.svg
    COMMAND ${ARGN} ${FACETRY_DISC_DIR}/${file}
    DEPENDS ${drawing}.svg ${drawings_dir}/figures.svg make_dib)
endfunction()

# picture(<file on the disc> <width> <height> <template>)
function(picture file width height template)
  fill(svg ${template})
  render(${file} ${width} ${height} "${svg}" make_dib <PNG>)
endfunction()

# panel(<file on the disc> <width> <height> <template>): a picture on the panels' ground.
function(panel file width height template)
  fill(content ${template})
  cut_corners(outline ${width} ${height} 10 0)
  cut_corners(inside ${width} ${height} 9 1)
  picture(${file} ${width} ${height} panel)
endfunction()

# button(<stem on the disc> <width> <height> <style of palette.cmake> <label>): the three pictures
# <stem>u.dib, <stem>r.dib and <stem>d.dib.
function(button stem width height style label)
  cut_corners(outline ${width} ${height} 4 0)
  cut_corners(inside ${width} ${height} 3 1)
  set(states up over down)
  set(letters u r d)
  set(drops 4 4 5)
  foreach(state letter drop IN ZIP_LISTS states letters drops)
    list(POP_FRONT ${style}_${state} face edge lettering)
    picture(${stem}${letter}.dib ${width} ${height} button)
  endforeach()
endfunction()

# ease(<result> <frames gone by> <frames in all>): a number that slows as it goes from 0 to 1.
function(ease result gone length)
  if(gone LESS_EQUAL 0)
    set(${result} 0 PARENT_SCOPE)
  elseif(gone GREATER_EQUAL length)
    set(${result} 1 PARENT_SCOPE)
  else()
    math(EXPR thousandths "1000 * ${gone} * (2 * ${length} - ${gone}) / (${length} * ${length})")
    set(${result} ${thousandths}e-3 PARENT_SCOPE)
  endif()
endfunction()

# movie(<file on the disc> <width> <height> <template>): three seconds that end by fading out.
# In the template, @cue0@ to @cue8@ go from 0 to 1, one shortly after the other. The frames are
# drawn as one tall strip, because starting the renderer costs more than a frame does. They stay
# uncompressed: the codecs that AVI offers fray the edges of lettering.
function(movie file width height template)
  set(frames 60)
  set(strip "<rect width=\"100%\" height=\"100%\" fill=\"${night}\"/>")
  foreach(number RANGE 1 ${frames})
    foreach(cue RANGE 8)
      math(EXPR gone "${number} - 1 - 2 * ${cue}")
      ease(cue${cue} ${gone} 10)
    endforeach()
    math(EXPR left "${frames} - ${number}")
    ease(fade ${left} 8)
    math(EXPR top "(${number} - 1) * ${height}")
    fill(frame ${template})
    string(APPEND strip "<g transform=\"translate(0 ${top})\" opacity=\"${fade}\">${frame}</g>")
  endforeach()
  math(EXPR strip_height "${frames} * ${height}")
  render(${file} ${width} ${strip_height} "${strip}"
    ${FFMPEG} -v error -y -framerate 20/${frames} -i <PNG> -vf untile=1x${frames}
    -codec:v rawvideo -pix_fmt bgr24 -bitexact)
endfunction()
