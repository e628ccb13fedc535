# cmake -DFROM=assets/sprites -DTO=staging/sprites -DCWEBP=path -P WebPictures.cmake
# The page's pictures: the generated ones as they are (lossless WebP, or PNG where that is
# smaller), except the large ones (the full-screen backgrounds), which go as lossy WebP: a
# tenth of the bytes to download.
set(kLarge 100000)
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
file(GLOB files ${FROM}/*)
foreach(file ${files})
  get_filename_component(name ${file} NAME)
  get_filename_component(stem ${file} NAME_WE)
  file(SIZE ${file} size)
  if(name MATCHES "\\.(png|webp)$" AND size GREATER kLarge)
    execute_process(COMMAND ${CWEBP} -quiet -q 88 -m 6 ${file} -o ${TO}/${stem}.webp
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot convert ${file} to WebP")
    endif()
  else()
    file(COPY ${file} DESTINATION ${TO})
  endif()
endforeach()
