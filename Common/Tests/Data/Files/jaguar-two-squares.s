;*========================================
; 3D Library Data File
;*========================================


	.include	'jaguar.inc'

	.data
	.globl	_Model
_Model:
	dc.w	2		;Number of faces
	dc.w	6		;Number of points
	dc.w	2		;Number of materials
	dc.w	0		; reserved word
	dc.l	.facelist
	dc.l	.vertlist
	dc.l	.matlist
	.phrase
.facelist:
;* Face 0
	dc.w	$0,$0,$4000,$0	; face normal
	dc.w	4		; number of points
	dc.w	0		; material 255,0,0
	dc.w	3, $0000	; Point index, texture coordinates
	dc.w	2, $0000	; Point index, texture coordinates
	dc.w	1, $0000	; Point index, texture coordinates
	dc.w	0, $0000	; Point index, texture coordinates

;* Face 1
	dc.w	$0,$0,$c000,$0	; face normal
	dc.w	4		; number of points
	dc.w	1		; material 0,0,255
	dc.w	3, $0000	; Point index, texture coordinates
	dc.w	2, $0000	; Point index, texture coordinates
	dc.w	5, $0000	; Point index, texture coordinates
	dc.w	4, $0000	; Point index, texture coordinates

	.long
.vertlist:
;* Vertex 0
	dc.w	0,0,0	; coordinates
	dc.w	$0000,$0000,$4000	; vertex normal

;* Vertex 1
	dc.w	0,-2,0	; coordinates
	dc.w	$0000,$0000,$4000	; vertex normal

;* Vertex 2
	dc.w	2,-2,0	; coordinates
	dc.w	$0000,$0000,$4000	; vertex normal

;* Vertex 3
	dc.w	2,0,0	; coordinates
	dc.w	$0000,$0000,$4000	; vertex normal

;* Vertex 4
	dc.w	4,0,0	; coordinates
	dc.w	$0000,$0000,$c000	; vertex normal

;* Vertex 5
	dc.w	4,-2,0	; coordinates
	dc.w	$0000,$0000,$c000	; vertex normal


	.phrase
.matlist:

; Material 0: 255,0,0
	dc.w	$f0ff, 0
	dc.l	0		; no texture

; Material 1: 0,0,255
	dc.w	$00ff, 0
	dc.l	0		; no texture


