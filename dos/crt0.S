/* Start-up of a small-model DOS program (see small_model.ld).

   DOS enters here with CS:IP and SS:SP from the MZ header and DS = ES = the
   PSP. The compiled code needs DS = ES = SS and a 32-bit ESP whose high
   half is 0 (it addresses locals through ESP), a cleared bss and its static
   constructors run; then dos_main's result becomes the exit status. */

        .code16
        .section .text.crt0, "ax", @progbits
        .globl  _start
_start:
        movw    %es, %bx                /* the PSP, kept for the program */
        movw    %ss, %ax
        movw    %ax, %ds
        movw    %ax, %es
        movzwl  %sp, %esp
        xorl    %ebp, %ebp
        cld

        movw    $__bss_start, %di
        movw    $__bss_end, %cx
        subw    %di, %cx
        xorb    %al, %al
        rep stosb
        movw    %bx, dos_psp_segment

        movw    $__init_array_start, %si
1:      cmpw    $__init_array_end, %si
        jae     2f
        movl    (%si), %eax
        calll   *%eax                   /* ESI is kept across calls */
        addw    $4, %si
        jmp     1b

2:      calll   dos_main
        movb    $0x4C, %ah              /* AL: the status dos_main returned */
        int     $0x21
3:      jmp     3b

        .section .bss.dos_psp_segment, "aw", @nobits
        .globl  dos_psp_segment
        .balign 2
dos_psp_segment:
        .skip   2

        .section .note.GNU-stack, "", @progbits
