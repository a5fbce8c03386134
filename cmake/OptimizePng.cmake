# Shrinks one rasterized picture: `cmake -DIN=a.png -DOUT=b.png -DPNGQUANT=... -DOPTIPNG=... -P`.
# pngquant turns it into a palette picture when that holds at quality 90 or better (flat
# art always does; a picture it cannot hold so keeps its full colours), then optipng packs
# the result losslessly. Either tool may be missing: the picture is then copied as it is.
if(PNGQUANT)
  execute_process(COMMAND ${PNGQUANT} --quality 90-100 --speed 1 --strip --force --output ${OUT}.q ${IN}
                  RESULT_VARIABLE quant)
endif()
if(PNGQUANT AND quant EQUAL 0)
  file(RENAME ${OUT}.q ${OUT}.part)
else()
  file(REMOVE ${OUT}.q)
  file(COPY_FILE ${IN} ${OUT}.part)
endif()
if(OPTIPNG)
  execute_process(COMMAND ${OPTIPNG} -quiet -o2 -strip all ${OUT}.part RESULT_VARIABLE packed)
  if(NOT packed EQUAL 0)
    message(FATAL_ERROR "optipng could not pack ${IN}")
  endif()
endif()
file(RENAME ${OUT}.part ${OUT})
