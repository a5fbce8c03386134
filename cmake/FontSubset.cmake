# Cuts the label font down to what the game can show: `cmake -DFONT=... -DOUT=... -DTEXTS=a|b
# -DPYFTSUBSET=... -P`. Kept: printable ASCII (what the code writes into labels, "FPS: 60")
# and every character of the listed files (the scenes, so a label's text there is covered).
string(REPLACE "|" ";" TEXTS "${TEXTS}")   # the list comes joined by | through the command line
set(all "")
foreach(f ${TEXTS})
  file(READ ${f} text)
  string(APPEND all "${text}")
endforeach()
file(WRITE ${OUT}.chars "${all}")
execute_process(COMMAND ${PYFTSUBSET} ${FONT} --unicodes=U+0020-007E --text-file=${OUT}.chars
                        --no-hinting --layout-features= --drop-tables+=FFTM --output-file=${OUT}.part
                RESULT_VARIABLE cut)
file(REMOVE ${OUT}.chars)
if(NOT cut EQUAL 0)
  message(FATAL_ERROR "pyftsubset could not cut ${FONT}")
endif()
file(RENAME ${OUT}.part ${OUT})
