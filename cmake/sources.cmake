# The sources of the conversion that need nothing of a platform: the canvas, the drawing, the
# text, the file encoders and the model table, the output names, and the conversion that makes a
# note's files from them. The command line's library and the web page's module both start from
# these.
set(BORVALE_PORTABLE_SOURCES
  src/canvas/mono_map.cpp
  src/convert/conversion.cpp
  src/draw/arrow.cpp
  src/draw/line.cpp
  src/draw/line_engine.cpp
  src/draw/orbit_order.cpp
  src/draw/running_sum.cpp
  src/draw/shapes.cpp
  src/names/output_names.cpp
  src/output/bmp.cpp
  src/output/byte_sum.cpp
  src/output/calculator_model.cpp
  src/output/colour_screen.cpp
  src/output/deflate.cpp
  src/output/deflate_matches.cpp
  src/output/deflate_parse.cpp
  src/output/png.cpp
  src/output/ti68k_pic.cpp
  src/output/ti_pic.cpp
  src/text/clear_font.cpp
  src/text/clear_text.cpp
  src/text/decimal.cpp
  src/text/draw_char.cpp
  src/text/font.cpp
  src/text/note.cpp
  src/text/pages.cpp
  src/text/scanner.cpp
  src/text/source_text.cpp
  src/text/utf8.cpp)
