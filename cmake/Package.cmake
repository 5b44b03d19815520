# The Debian package: cpack -G DEB in a build tree (scripts/package.sh does it from a
# clean tree). It holds the program, its desktop entry, icons, metainfo, manual pages and
# the licence and changelog under /usr/share/doc/zvl.
include(GNUInstallDirs)

find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(ZVL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zvl)

# Manual pages and the changelog, compressed as Debian wants them (no name, no time stamp).
function(zvl_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${GZIP_EXECUTABLE} -9nc ${source} > ${output}
                       DEPENDS ${source} VERBATIM)
endfunction()
set(ZVL_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${ZVL_PACKAGE_DIR}/ru)
zvl_gzip(${PROJECT_SOURCE_DIR}/man/zvl.1 ${ZVL_PACKAGE_DIR}/zvl.1.gz)
zvl_gzip(${PROJECT_SOURCE_DIR}/man/ru/zvl.1 ${ZVL_PACKAGE_DIR}/ru/zvl.1.gz)
zvl_gzip(${PROJECT_SOURCE_DIR}/resources/debian/changelog ${ZVL_PACKAGE_DIR}/changelog.gz)
add_custom_target(zvl_docs ALL DEPENDS ${ZVL_PACKAGE_DIR}/zvl.1.gz ${ZVL_PACKAGE_DIR}/ru/zvl.1.gz
                                       ${ZVL_PACKAGE_DIR}/changelog.gz)

install(FILES ${ZVL_PACKAGE_DIR}/zvl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${ZVL_PACKAGE_DIR}/ru/zvl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${ZVL_PACKAGE_DIR}/changelog.gz ${PROJECT_SOURCE_DIR}/resources/debian/copyright
        DESTINATION ${ZVL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME zvl)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zvl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "ZVL developers <zvl-developers@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the windows are drawn with, beside what the binary's libraries need.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, fonts-urw-base35, fonts-comic-neue")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minimise Boolean functions by the Quine-McCluskey method")
# CPack puts the summary first, as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A small program for learners and teachers. Enter a perfect DNF of 2 to 20
conjunctions over 2 to 8 variables by clicking the literals, or as set
numbers or a truth column, and the program shows the reduced DNF, all prime
implicants found by gluing, and a numbered list of dead-end DNFs.
.
Any function of 2 to 8 variables, also with don't-care sets, is solved step
by step for the DNF and the CNF: gluing with the set numbers of every term,
the implicant chart and its core, Petrick's method, every dead-end form, the
exact minimum and a Karnaugh map, saved as HTML or PDF. The program checks a
learner's own answer and says what is wrong with it, and from the command
line it checks a whole class's answers and makes exercise sheets with keys.
.
Небольшая программа для обучения. Введите СДНФ из 2-20 конъюнкций над 2-8
переменными щелчками по литералам, номерами наборов или столбцом таблицы
истинности, и программа покажет сокращенную ДНФ (все простые импликанты,
найденные склеиванием) и пронумерованный список тупиковых ДНФ.
.
Любая функция от 2 до 8 переменных, в том числе с безразличными наборами,
решается по шагам для ДНФ и КНФ: склеивание с номерами наборов, импликантная
таблица и её ядро, метод Петрика, все тупиковые формы, точный минимум и карта
Карно, с сохранением в HTML или PDF. Программа проверяет ответ учащегося и
объясняет, что в нём не так, а из командной строки проверяет ответы целого
класса и составляет листы упражнений с ответами.")
include(CPack)
