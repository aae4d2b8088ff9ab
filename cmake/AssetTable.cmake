# Reads the table of pictures, fonts and sounds, assets/manifest.txt (its header says
# the format), and writes at configure time:
#   resources.S and resources_table.cpp  every file pulled into the executable
#     with .incbin, and the kit's table of resource names, types and extents
#     (pictures in their packed form, pictures/NAME.pic, made from each PNG
#     at build time by sora_pack_picture);
#   asset_ids.h  the named texture ids (TextureId, by resource name) and font
#     slots (FontSlot), with the table's counts;
#   asset_table.cpp  the game's table of pictures and font slots.
# A malformed line, an id or name given twice or a missing file stops the
# configuration and names the line.
function(sora_asset_table asset_dir out_dir)
  set(manifest ${asset_dir}/manifest.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(MAKE_DIRECTORY ${out_dir} ${out_dir}/pictures)
  file(READ ${manifest} text)
  # A semicolon would split a line in two as a CMake list; none stands
  # anywhere but in comments and uses, which are not read.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(asm "\t.section .rodata\n")
  set(resource_symbols "")
  set(resource_rows "")
  set(files "")
  set(resource_index 0)
  set(texture_ids "")
  set(texture_rows "")
  set(texture_count 0)
  set(font_ids "")
  set(font_rows "")
  set(default_font "")
  set(font_count 0)
  set(game_face "")
  set(seen "")

  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    set(where "${manifest}:${line_number}")
    set(file "")
    set(use "")
    if(line MATCHES "^picture[ \t]+([0-9]+)[ \t]+(RC_[A-Z0-9_]+)[ \t]+([0-9]+)x([0-9]+)[ \t]+(rgba|rgb)[ \t]+(corner|none)[ \t]+([0-9]+)([ \t]+(.*))?$")
      set(id ${CMAKE_MATCH_1})
      set(name ${CMAKE_MATCH_2})
      set(use "${CMAKE_MATCH_9}")
      if(id GREATER 255 OR CMAKE_MATCH_7 GREATER 255)
        message(FATAL_ERROR "${where}: ids and opacities run from 0 to 255: ${line}")
      endif()
      if("texture:${id}" IN_LIST seen)
        message(FATAL_ERROR "${where}: texture ${id} is listed twice")
      endif()
      list(APPEND seen "texture:${id}")
      set(alpha false)
      if(CMAKE_MATCH_5 STREQUAL "rgba")
        set(alpha true)
      endif()
      set(key 0)
      if(CMAKE_MATCH_6 STREQUAL "corner")
        set(key kCornerKey)
      endif()
      string(APPEND texture_ids "    ${name} = ${id},  // ${use}\n")
      string(APPEND texture_rows
        "    {${name}, \"${name}\", ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}, ${alpha}, ${key}, ${CMAKE_MATCH_7}},\n")
      math(EXPR texture_count "${texture_count} + 1")
      set(type IMAGE)
      set(file images/${name}.png)
    elseif(line MATCHES "^font[ \t]+([0-9]+)[ \t]+(k[A-Za-z0-9]+Font)[ \t]+(system|game)[ \t]+([0-9]+)[ \t]+(0x[0-9A-F]+)[ \t]+([0-9]+|-)[ \t]+(0x[0-9A-F]+|-)([ \t]+(.*))?$")
      set(slot ${CMAKE_MATCH_1})
      set(name ${CMAKE_MATCH_2})
      if(slot GREATER 255)
        message(FATAL_ERROR "${where}: font slots run from 0 to 255: ${line}")
      endif()
      if("font:${slot}" IN_LIST seen)
        message(FATAL_ERROR "${where}: font slot ${slot} is listed twice")
      endif()
      list(APPEND seen "font:${slot}")
      string(APPEND font_ids "    ${name} = ${slot},  // ${CMAKE_MATCH_9}\n")
      set(outline 0)
      if(NOT CMAKE_MATCH_7 STREQUAL "-")
        set(outline ${CMAKE_MATCH_7}u)
      endif()
      if(CMAKE_MATCH_3 STREQUAL "system")
        if(NOT default_font STREQUAL "")
          message(FATAL_ERROR "${where}: only one font slot takes the system face")
        endif()
        set(default_font "{${name}, ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}u, 0, ${outline}}")
      else()
        if(CMAKE_MATCH_6 STREQUAL "-")
          message(FATAL_ERROR "${where}: a font slot of the game's face needs a weight")
        endif()
        string(APPEND font_rows "    {${name}, ${CMAKE_MATCH_4}, ${CMAKE_MATCH_5}u, ${CMAKE_MATCH_6}, ${outline}},\n")
        math(EXPR font_count "${font_count} + 1")
      endif()
      continue()
    elseif(line MATCHES "^fontfile[ \t]+([A-Za-z0-9_]+)[ \t]+([^ \t]+)[ \t]+([^ \t]+)$")
      if(NOT game_face STREQUAL "")
        message(FATAL_ERROR "${where}: the game has one font file")
      endif()
      set(name ${CMAKE_MATCH_1})
      set(type FONTFILE)
      set(file ${CMAKE_MATCH_2})
      set(game_face ${CMAKE_MATCH_3})
      set(game_font_resource ${name})
    elseif(line MATCHES "^icon[ \t]+([A-Za-z0-9_]+)[ \t]+([^ \t]+)$")
      set(name ${CMAKE_MATCH_1})
      set(type ICON)
      set(file ${CMAKE_MATCH_2})
    elseif(line MATCHES "^(music|sound)[ \t]+([A-Z0-9_]+)[ \t]+([^ \t]+)([ \t]+(.*))?$")
      string(TOUPPER ${CMAKE_MATCH_1} type)
      set(name ${CMAKE_MATCH_2})
      set(file ${CMAKE_MATCH_3})
    else()
      message(FATAL_ERROR "${where}: expected a picture, fontfile, font, icon, music or sound line "
        "as the table's header describes: ${line}")
    endif()

    # A resource name given twice would make the second line unreachable.
    if("${type}:${name}" IN_LIST seen)
      message(FATAL_ERROR "${where}: resource ${name} of type ${type} is listed twice")
    endif()
    list(APPEND seen "${type}:${name}")
    set(path ${asset_dir}/${file})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${where}: resource ${name}: file not found: ${path}")
    endif()
    if(type STREQUAL "IMAGE")
      set(packed ${out_dir}/pictures/${name}.pic)
      add_custom_command(OUTPUT ${packed}
        COMMAND sora_pack_picture ${path} ${packed}
        DEPENDS ${path} sora_pack_picture
        COMMENT "Packing ${file}" VERBATIM)
      set(path ${packed})
    endif()
    list(APPEND files ${path})
    set(symbol sora_res_${resource_index})
    string(APPEND asm "\t.balign 16\n\t.global ${symbol}\n${symbol}:\n\t.incbin \"${path}\"\n\t.global ${symbol}_end\n${symbol}_end:\n")
    string(APPEND resource_symbols "extern const unsigned char ${symbol}[];\nextern const unsigned char ${symbol}_end[];\n")
    string(APPEND resource_rows "  {\"${name}\", \"${type}\", ${symbol}, ${symbol}_end},\n")
    math(EXPR resource_index "${resource_index} + 1")
  endforeach()
  if(game_face STREQUAL "" OR default_font STREQUAL "")
    message(FATAL_ERROR "${manifest}: the table needs a fontfile line and a font slot of the system face")
  endif()

  string(APPEND asm "\t.section .note.GNU-stack,\"\",@progbits\n")
  set(notice "// Written by cmake/AssetTable.cmake from assets/manifest.txt: edit the table, not this file.\n")
  string(CONCAT resources_table "${notice}#include \"platform/resources.h\"\n\nextern \"C\" {\n${resource_symbols}}\n\n"
    "const EmbeddedResource kEmbeddedResources[] = {\n${resource_rows}  {nullptr, nullptr, nullptr, nullptr},\n};\n"
    "const int kEmbeddedResourceCount = ${resource_index};\n")
  string(CONCAT ids "#pragma once\n${notice}"
    "// The pictures' texture slots, named by their resource names, and the font slots.\n\n"
    "enum TextureId : int {\n${texture_ids}};\n\n"
    "enum FontSlot : int {\n${font_ids}};\n\n"
    "constexpr int kTextureAssetCount = ${texture_count};\n"
    "constexpr int kFontAssetCount = ${font_count};\n")
  string(CONCAT table "${notice}#include \"shell/assets.h\"\n\n#include \"platform/kit.h\"\n\n"
    "const TextureAsset kTextureAssets[kTextureAssetCount] = {\n${texture_rows}};\n\n"
    "const char kGameFontResource[] = \"${game_font_resource}\";\n"
    "const char kGameFace[] = \"${game_face}\";\n\n"
    "const FontAsset kDefaultFont = ${default_font};\n\n"
    "const FontAsset kFontAssets[kFontAssetCount] = {\n${font_rows}};\n")

  # Written through a copy so that an unchanged output does not rebuild.
  foreach(output resources.S:asm resources_table.cpp:resources_table asset_ids.h:ids asset_table.cpp:table)
    string(REPLACE ":" ";" pair ${output})
    list(GET pair 0 file_name)
    list(GET pair 1 variable)
    file(WRITE ${out_dir}/${file_name}.new "${${variable}}")
    configure_file(${out_dir}/${file_name}.new ${out_dir}/${file_name} COPYONLY)
  endforeach()
  set_source_files_properties(${out_dir}/resources.S PROPERTIES OBJECT_DEPENDS "${files}")
  set(SORA_RESOURCE_SOURCES ${out_dir}/resources.S ${out_dir}/resources_table.cpp PARENT_SCOPE)
  set(SORA_ASSET_TABLE_SOURCES ${out_dir}/asset_table.cpp PARENT_SCOPE)
endfunction()
